#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
uniform vec4 CC_SinTime;

// A moving diagonal shine over the card.
void main()
{
    vec4 c = texture2D(CC_Texture0, v_texCoord) * v_fragmentColor;
    float band = v_texCoord.x + v_texCoord.y - 1.0 + CC_SinTime.w;
    float shine = smoothstep(0.15, 0.0, abs(band)) * 0.5;
    gl_FragColor = vec4(c.rgb + shine, c.a);
}
