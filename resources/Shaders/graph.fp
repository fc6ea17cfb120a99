// Vertical gradient: cStart at the plot's bottom edge, cEnd at its top.
#ifdef GL_ES
precision mediump float;
#endif
uniform mediump vec4 cStart;
uniform mediump vec4 cEnd;
varying mediump vec4 vertex;

void main()
{
    gl_FragColor = mix(cStart, cEnd, (vertex.y + 1.0) * 0.5);
}
