/*
 * Answers lookups of scenery templates by group id or at random, converts building groups to and
 * from JSON, and measures a building's size once as it wakes. The manager that woke last is the
 * one handed out by Instance(), until it is destroyed.
 */
#include "road/BuildingMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/media/MeshRenderer.h"
#include "engine/physics/Collider.h"

namespace eng {

Json FieldCodec<BuildingGroup>::Write(const BuildingGroup& g, TemplateWriter& w) {
    Json out = Json::object();
    out["GroupId"] = g.GroupId;
    out["Buildings"] = FieldCodec<std::vector<std::string>>::Write(g.Buildings, w);
    return out;
}

// A missing key keeps its default, so an empty object reads as a group with no id and no
// buildings. The group is built in a local and moved to out at the end, so a field that fails to
// read leaves out untouched.
bool FieldCodec<BuildingGroup>::Read(const Json& j, BuildingGroup& out, TemplateReader& r) {
    if (!j.is_object()) return false;
    BuildingGroup g;
    if (j.contains("GroupId") && !FieldCodec<std::string>::Read(j["GroupId"], g.GroupId, r)) return false;
    if (j.contains("Buildings") &&
        !FieldCodec<std::vector<std::string>>::Read(j["Buildings"], g.Buildings, r))
        return false;
    out = std::move(g);
    return true;
}

}  // namespace eng

void BuildingMgr::Awake() {
    instance_ = this;
}

void BuildingMgr::OnDestroy() {
    // A manager destroyed after another one woke must not clear the newer one's reference.
    if (instance_.get() == this) instance_.reset();
}

std::optional<std::vector<std::string>> BuildingMgr::GetBuildingsPrefab(const std::string& groupId) const {
    for (const BuildingGroup& g : Groups)
        if (g.GroupId == groupId) return g.Buildings;
    return std::nullopt;
}

std::string BuildingMgr::GetTreePrefab() const {
    if (Trees.empty()) return {};
    return Trees[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(Trees.size())))];
}

// Measured just once, so later scaling does not change Size. With neither component, the Size
// loaded from the template stays.
void SizeInfo::Awake() {
    if (auto* renderer = GetComponent<eng::Renderer>()) {
        Size = renderer->bounds().size();
        return;
    }
    if (auto* box = GetComponent<eng::BoxCollider>()) Size = box->bounds().size();
}

CARLOT_REGISTER_COMPONENT(BuildingMgr,
                          .Field("Groups", &BuildingMgr::Groups).Field("Trees", &BuildingMgr::Trees))
CARLOT_REGISTER_COMPONENT(SizeInfo, .Field("Size", &SizeInfo::Size))
