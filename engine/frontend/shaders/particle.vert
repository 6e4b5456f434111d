// Particles as squares that face the camera; a corner's z is the particle's size.
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec3 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner.xy;
    vColor = aColor;
    vec3 world = aCentre + (uRight * aCorner.x + uUp * aCorner.y) * aCorner.z;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
