#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
uniform float CC_Time_x;

// Darkened and reddened towards the edges, as if scorched.
void main()
{
    vec4 c = texture2D(CC_Texture0, v_texCoord) * v_fragmentColor;
    float edge = distance(v_texCoord, vec2(0.5, 0.5)) * 1.4;
    vec3 burnt = mix(c.rgb, vec3(0.35, 0.08, 0.0), clamp(edge, 0.0, 1.0));
    gl_FragColor = vec4(burnt, c.a);
}
