// A full-screen sky behind the board: the camera's background, lighter at the top. The blend is straight
// in the screen's height, so the corners carry it and each pixel only takes its share.
uniform vec3 uColor;
out vec3 vColor;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vColor = mix(uColor * 0.86, min(uColor * 1.12 + 0.05, vec3(1.0)), p.y * 0.5 + 0.5);
    gl_Position = vec4(p, 0.9999, 1.0);
}
