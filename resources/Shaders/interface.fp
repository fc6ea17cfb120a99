#ifdef GL_ES
precision mediump float;
#endif

// Radial vignette: the disc of radius 0.5 around the centre stays untouched, the darkening grows
// outward and covers the corners completely. The colour's own alpha is not used.
uniform vec4 vColor;
varying vec2 ndc;

void main()
{
    float r = length(ndc);
    gl_FragColor = vec4(vColor.rgb, clamp((r - 0.5) / 0.7, 0.0, 1.0));
}
