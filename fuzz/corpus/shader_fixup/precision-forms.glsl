precision mediump float;
uniform highp	vec4 tint;
varying lowp
vec2 uv;
void main() { gl_FragColor = tint; }
