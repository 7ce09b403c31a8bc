#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;

// A five-tap box blur.
void main()
{
    vec2 d = vec2(0.004, 0.004);
    vec4 sum = texture2D(CC_Texture0, v_texCoord) * 0.2;
    sum += texture2D(CC_Texture0, v_texCoord + vec2(d.x, 0.0)) * 0.2;
    sum += texture2D(CC_Texture0, v_texCoord - vec2(d.x, 0.0)) * 0.2;
    sum += texture2D(CC_Texture0, v_texCoord + vec2(0.0, d.y)) * 0.2;
    sum += texture2D(CC_Texture0, v_texCoord - vec2(0.0, d.y)) * 0.2;
    gl_FragColor = sum * v_fragmentColor;
}
