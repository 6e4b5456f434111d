// The lit pass: one directional light with soft shadows, an ambient from sky above and snow below, a
// little shine and a rim. SHADOWED reads the shadow map; SEE_THROUGH lets empty pixels through.
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightSpace;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadow;
uniform vec3 uToLight;
uniform vec3 uToCamera;
uniform vec3 uHalfway;
uniform float uShadowTexel;
uniform int uUnlit;
out vec4 fragColor;
float Lit() {
#ifndef SHADOWED
    return 1.0;
#endif
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    // Two filtered comparisons a step and a half apart on a slant: a soft edge for the price of two taps.
    float lit = texture(uShadow, vec3(p.xy + vec2(-1.5, -0.5) * uShadowTexel, p.z - 0.002));
    lit += texture(uShadow, vec3(p.xy + vec2(1.5, 0.5) * uShadowTexel, p.z - 0.002));
    return lit * 0.5;
}
void main() {
    vec4 base = uColor * texture(uTexture, vUv);
#ifdef SEE_THROUGH
    if (base.a < 0.004) discard;
#endif
    if (uUnlit == 1) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    if (dot(n, uToCamera) < 0.0) n = -n;
    float diffuse = max(dot(n, uToLight), 0.0);
    float shadow = mix(0.45, 1.0, Lit());
    // Cool sky from above, warm snow bounce from below: soft, never black.
    vec3 ambient = mix(vec3(0.40, 0.42, 0.48), vec3(0.62, 0.65, 0.72), n.y * 0.5 + 0.5);
    vec3 light = ambient + vec3(0.42, 0.40, 0.36) * diffuse * shadow;
    // Whole powers by multiplication: a software renderer's pow is a logarithm and an exponential.
    float spot = max(dot(n, uHalfway), 0.0);
    for (int i = 0; i < 6; ++i) spot *= spot;  // To the 64th.
    float shine = spot * 0.12 * shadow;
    float edge = 1.0 - max(dot(n, uToCamera), 0.0);
    float rim = edge * edge * edge * 0.12;
    fragColor = vec4(base.rgb * light * mix(1.0, shadow, 0.35) + vec3(shine + rim), base.a);
}
