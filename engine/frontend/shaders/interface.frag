// An interface element worked out per pixel: its shape with a smooth edge, then its fill. SHAPE_* and
// FILL_* are InterfaceShape's and InterfaceFill's codes, defined by the renderer that compiles it.
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec4 vFill;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (vFill.z > 0.5) c *= texture(uTexture, vUv);
    vec2 size = max(vShape.zw, vec2(1.0));
    vec2 p = (vUv - 0.5) * size;
    float coverage = 1.0;
    // The codes are whole numbers, the same at every corner; rounding takes away what interpolation adds.
    int shape = int(vShape.x + 0.5);
    int fill = int(vFill.x + 0.5);
    if (shape == SHAPE_ELLIPSE) {
        vec2 r = size * 0.5;
        float d = (length(p / r) - 1.0) * min(r.x, r.y);
        coverage = clamp(0.5 - d, 0.0, 1.0);
    } else if (shape == SHAPE_ROUNDED) {
        float r = min(vShape.y, min(size.x, size.y) * 0.5);
        vec2 q = abs(p) - size * 0.5 + r;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        coverage = clamp(0.5 - d, 0.0, 1.0);
    }
    if (fill == FILL_ROUND) {
        float turn = fract(atan(p.x, p.y) / 6.2831853 + 1.0);
        if (turn > vFill.y) coverage = 0.0;
    } else if (fill == FILL_UPWARD) {
        if (vUv.y > vFill.y) coverage = 0.0;
    } else if (fill == FILL_ACROSS) {
        if (vUv.x > vFill.y) coverage = 0.0;
    }
    c.a *= coverage;
    if (c.a <= 0.002) discard;
    fragColor = c;
}
