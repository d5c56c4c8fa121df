#pragma once
// The scenery of the road's two themes: building groups by id ("01001" City, "01002" Farm) and
// the trees, all named by their template paths; SizeInfo gives a building's footprint.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldCodec.h"

struct BuildingGroup {
    std::vector<std::string> Buildings;  // building templates
    std::string GroupId;
};

namespace eng {
// {"GroupId": "01001", "Buildings": ["Road/Buildings/City_1", ...]}
template <>
struct FieldCodec<BuildingGroup> {
    static std::string Expected() { return "{\"GroupId\": text, \"Buildings\": [texts]}"; }
    static Json Write(const BuildingGroup& g, TemplateWriter& w);
    static bool Read(const Json& j, BuildingGroup& out, TemplateReader& r);
};
}  // namespace eng

class BuildingMgr : public eng::Behaviour {
public:
    static BuildingMgr* Instance() { return instance_.get(); }

    std::vector<BuildingGroup> Groups;
    std::vector<std::string> Trees;  // tree templates

    // A copy of the group's building templates; none when no group has the id.
    std::optional<std::vector<std::string>> GetBuildingsPrefab(const std::string& groupId) const;
    // One tree template at random; empty when there is none.
    std::string GetTreePrefab() const;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<BuildingMgr> instance_;
};

class SizeInfo : public eng::Behaviour {
public:
    eng::Vector3 Size;

    eng::Vector3 ObjectSize() const { return Size; }
    // The world size of the object's renderer, else of its box collider.
    void Awake() override;
};
