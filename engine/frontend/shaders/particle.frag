// A particle wears its emitter's picture, or without one is a soft dot.
in vec2 vCorner;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uSoftDot;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uSoftDot == 1) c.a *= smoothstep(1.0, 0.35, length(vCorner * 2.0));
    else c *= texture(uTexture, vCorner + 0.5);
    if (c.a < 0.004) discard;
    fragColor = c;
}
