#version 120
#ifdef GL_ES
precision highp float;
#endif
attribute mediump vec4 position;
