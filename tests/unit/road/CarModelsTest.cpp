// The cars as the player sees them: a car parked in the lot and the same car on the road (in every
// mode) are one shape in one paint, the four colours of a level share its body, and every level
// has a body of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/Templates.h"
#include "engine/media/MeshRenderer.h"
#include "monster/MonsterMergeInfoMgr.h"
#include "park/MergeInfoMgr.h"
#include "tests/support/GameHost.h"
#include "tests/support/LogCapture.h"

namespace {

// Every shape of a model as "primitive size at colour", placed from the model's root, sorted. The
// driving models' effects (the boost flame, the smoke) are left out: the parked car has none.
std::vector<std::string> Shapes(const std::string& path, bool withPaint = true) {
    eng::GameObject* model = eng::Templates::Instantiate(path);
    EXPECT_NE(model, nullptr) << path;
    if (!model) return {};
    std::vector<std::string> out;
    auto r = [](float v) { return std::lround(v * 100); };
    for (eng::MeshRenderer* shape : model->GetComponentsInChildren<eng::MeshRenderer>(true)) {
        eng::Transform* t = shape->transform();
        bool effect = false;
        for (eng::Transform* p = t; p && p != model->transform(); p = p->parent())
            effect = effect || p->gameObject()->name() == "Flame" || p->gameObject()->name() == "Smokes";
        if (effect) continue;
        eng::Vector3 at = t->TransformPoint(shape->center);
        eng::Vector3 axis = t->TransformDirection(eng::Vector3::up());
        std::ostringstream s;
        s << static_cast<int>(shape->primitive) << " " << r(shape->size.x) << "x" << r(shape->size.y) << "x"
          << r(shape->size.z) << " at " << r(at.x) << "," << r(at.y) << "," << r(at.z) << " up " << r(axis.x) << ","
          << r(axis.y) << "," << r(axis.z);
        if (withPaint) s << " " << eng::ColorToJson(shape->color).dump();
        out.push_back(s.str());
    }
    eng::DestroyImmediate(model);
    std::sort(out.begin(), out.end());
    return out;
}

std::string Paint(const std::string& path) {
    eng::GameObject* model = eng::Templates::Instantiate(path);
    if (!model) return {};
    eng::Transform* body = model->transform()->Find("Body");
    std::string paint = body ? eng::ColorToJson(body->GetComponent<eng::MeshRenderer>()->color).dump() : "";
    eng::DestroyImmediate(model);
    return paint;
}

struct Fleet {
    const char* park;
    std::vector<const char*> roads;
    const MergeInfos* table;
};

}  // namespace

TEST(CarModels, EachCarDrivesInTheShapeAndPaintItParksIn) {
    GameHost host;
    LogCapture log;
    MergeInfoMgr::Instance().LoadConfig();
    MonsterMergeInfoMgr::Instance().LoadConfig();
    const std::vector<Fleet> fleets = {
        {"DragCars/", {"PlayerCars/", "PMPlayerCars/"}, &MergeInfoMgr::Instance().MergeInfos()},
        {"MonsterDragCars/", {"MonsterPlayerCars/"}, &MonsterMergeInfoMgr::Instance().MergeInfos()},
    };
    for (const Fleet& fleet : fleets) {
        ASSERT_FALSE(fleet.table->mergeInfos.empty()) << fleet.park;
        std::set<std::vector<std::string>> bodies;
        for (const MergeInfo& row : fleet.table->mergeInfos) {
            std::set<std::vector<std::string>> levelBodies;
            std::set<std::string> paints;
            for (const std::string& id : row.Colors()) {
                SCOPED_TRACE(fleet.park + id);
                const std::vector<std::string> parked = Shapes(fleet.park + id);
                EXPECT_GE(parked.size(), 10u) << "a car of a few parts: body, windows, bumpers, lights, wheels";
                EXPECT_LE(parked.size(), 24u) << "a modest number of shapes to draw";
                for (const char* road : fleet.roads)
                    EXPECT_EQ(Shapes(road + id), parked) << road;
                levelBodies.insert(Shapes(fleet.park + id, false));
                paints.insert(Paint(fleet.park + id));
            }
            EXPECT_EQ(levelBodies.size(), 1u) << "level " << row.Lv << ": its four colours share one body";
            EXPECT_EQ(paints.size(), 4u) << "level " << row.Lv << ": four paints";
            bodies.insert(*levelBodies.begin());
        }
        EXPECT_EQ(bodies.size(), fleet.table->mergeInfos.size()) << fleet.park << ": every level a body of its own";
    }
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
}
