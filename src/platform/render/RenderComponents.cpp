/*
 * Describes the render components to the asset system. The enum tables pair enumerators with text,
 * the Fields functions list what each type exposes under which name, and
 * RegisterRenderComponents() enters the component classes in the global registry. Entries made
 * with Add point straight at a data member, while those made with Property name a getter and a
 * setter, which matters where the setter limits the value or has a side effect.
 */
#include "platform/render/RenderComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/EnumNames.h"
#include "platform/assets/FieldList.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"

// Written with qualified names because namespace platform is not open yet. The specialization has
// to come before any use that would instantiate the general template, so the tables stand above
// the Fields functions. A new PrimitiveType needs its own row here to have a name.
template <>
struct platform::EnumNames<platform::PrimitiveType> {
    static constexpr bool flags = false;
    static constexpr EnumMember<PrimitiveType> members[] = {
        {"Box", PrimitiveType::Box},         {"Sphere", PrimitiveType::Sphere},
        {"Capsule", PrimitiveType::Capsule}, {"Cylinder", PrimitiveType::Cylinder},
        {"Cone", PrimitiveType::Cone},       {"Plane", PrimitiveType::Plane},
        {"Quad", PrimitiveType::Quad}};
};

template <>
struct platform::EnumNames<platform::Projection> {
    static constexpr bool flags = false;
    static constexpr EnumMember<Projection> members[] = {{"Perspective", Projection::Perspective},
                                                         {"Orthographic", Projection::Orthographic}};
};

template <>
struct platform::EnumNames<platform::ParticleShape> {
    static constexpr bool flags = false;
    static constexpr EnumMember<ParticleShape> members[] = {{"Cube", ParticleShape::Cube},
                                                            {"Quad", ParticleShape::Quad}};
};

namespace platform {

// castsShadows and ripple are not listed here; MeshRenderer exposes them as properties of its own.
void Material::Fields(FieldList<Material>& f) {
    f.Add("color", &Material::color);
    f.Add("lit", &Material::lit);
}

// A file draws primitive shapes only; meshes made at run time are set in code.
void MeshRenderer::Fields(FieldList<MeshRenderer>& f) {
    // SetShape also swaps the mesh for the primitive, so setting this replaces a mesh given
    // earlier through SetMesh.
    f.Property("shape", &MeshRenderer::Shape, &MeshRenderer::SetShape);
    f.Property("color", &MeshRenderer::Color, &MeshRenderer::SetColor);
    f.Property("blobShadowRadius", &MeshRenderer::BlobShadowRadius, &MeshRenderer::SetBlobShadowRadius);
    // The exposed name is castShadows, without the s that the member in Material has.
    f.Property("castShadows", &MeshRenderer::CastsShadows, &MeshRenderer::SetCastsShadows);
    // SetRipple clamps to 0 to 1, so 1.5 ends up as 1.
    f.Property("ripple", &MeshRenderer::Ripple, &MeshRenderer::SetRipple);
}

void Camera::Fields(FieldList<Camera>& f) {
    f.Property("projection", &Camera::GetProjection, &Camera::SetProjection);
    f.Property("fieldOfView", &Camera::FieldOfView, &Camera::SetFieldOfView);
    f.Property("orthographicSize", &Camera::OrthographicSize, &Camera::SetOrthographicSize);
    f.Property("nearClipPlane", &Camera::NearClipPlane, &Camera::SetNearClipPlane);
    f.Property("farClipPlane", &Camera::FarClipPlane, &Camera::SetFarClipPlane);
    f.Property("priority", &Camera::Priority, &Camera::SetPriority);
    f.Property("backgroundColor", &Camera::BackgroundColor, &Camera::SetBackgroundColor);
}

// The shadow setters limit their values: strength to 0 to 1, distance to at least 1 and resolution
// to 256 to 4096, so a resolution of 8192 becomes 4096.
void Light::Fields(FieldList<Light>& f) {
    f.Property("color", &Light::Color, &Light::SetColor);
    f.Property("intensity", &Light::Intensity, &Light::SetIntensity);
    f.Property("shadows", &Light::Shadows, &Light::SetShadows);
    f.Property("shadowStrength", &Light::ShadowStrength, &Light::SetShadowStrength);
    f.Property("shadowDistance", &Light::ShadowDistance, &Light::SetShadowDistance);
    f.Property("shadowResolution", &Light::ShadowResolution, &Light::SetShadowResolution);
}

void RenderEnvironment::Fields(FieldList<RenderEnvironment>& f) {
    // The value type is spelt out because these members are declared in the base RenderSettings. A
    // pointer to one has the type of a RenderSettings member, and the conversion to a
    // RenderEnvironment member is not considered while a template argument is still being deduced
    // from it.
    f.Add<glm::vec3>("skyAmbient", &RenderEnvironment::skyAmbient);
    f.Add<glm::vec3>("groundAmbient", &RenderEnvironment::groundAmbient);
    f.Add<bool>("fog", &RenderEnvironment::fog);
    f.Add<glm::vec3>("fogColor", &RenderEnvironment::fogColor);
    f.Add<float>("fogStart", &RenderEnvironment::fogStart);
    f.Add<float>("fogEnd", &RenderEnvironment::fogEnd);
}

// These are plain members with no setter to check them. ParticleEffect copes at the point of use:
// it clamps the spread to 0 to 180 degrees and guards its divisions against a zero duration or
// lifetime.
void ParticleSettings::Fields(FieldList<ParticleSettings>& f) {
    f.Add("duration", &ParticleSettings::duration);
    f.Add("loop", &ParticleSettings::loop);
    f.Add("playOnAwake", &ParticleSettings::playOnAwake);
    f.Add("burstCount", &ParticleSettings::burstCount);
    f.Add("ratePerSecond", &ParticleSettings::ratePerSecond);
    f.Add("lifetime", &ParticleSettings::lifetime);
    f.Add("speed", &ParticleSettings::speed);
    f.Add("speedVariation", &ParticleSettings::speedVariation);
    f.Add("size", &ParticleSettings::size);
    f.Add("endSize", &ParticleSettings::endSize);
    f.Add("gravity", &ParticleSettings::gravity);
    f.Add("spreadDegrees", &ParticleSettings::spreadDegrees);
    f.Add("endColor", &ParticleSettings::endColor);
    f.Add("shape", &ParticleSettings::shape);
    f.Add("maxParticles", &ParticleSettings::maxParticles);
}

void ParticleEffect::Fields(FieldList<ParticleEffect>& f) {
    // Replacing the settings does not restart the effect. Live particles keep the lifetime and
    // start size copied into them when emitted, while gravity, endColor and endSize are read from
    // the new settings at once.
    f.Property("settings", &ParticleEffect::Settings, &ParticleEffect::SetSettings);
    // Of the material only the colour is exposed, so setting it leaves the unlit default as it is.
    f.Property("color", &ParticleEffect::Color, &ParticleEffect::SetColor);
    f.Method("Play", &ParticleEffect::Play);
    f.Method("Stop", &ParticleEffect::Stop);
}

// Ties each class to the name it is registered under. The names are separate strings, so renaming
// a class does not change them.
void RegisterRenderComponents() {
    ComponentRegistry& components = ComponentRegistry::Global();
    components.Register<MeshRenderer>("MeshRenderer");
    components.Register<Camera>("Camera");
    components.Register<Light>("Light");
    components.Register<RenderEnvironment>("RenderEnvironment");
    components.Register<ParticleEffect>("ParticleEffect");
}

}  // namespace platform
