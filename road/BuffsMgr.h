#pragma once
// Road pickups: a fuel can that refills every moving car and the fuel gauge, or a boost that gives
// every moving car a timed burst of speed. BuffsMgr decides whether and which pickup a shown
// segment gets and pools the pickups; GameTarget3D is the sign beside the park with the next level.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/media/TextMesh.h"

class GameBuff : public eng::Behaviour {
public:
    enum class BuffType { OilBuff_1 = 0, OilBuff_2 = 1, BoostBuff_1 = 2, BoostBuff_2 = 3 };
    static bool IsKnown(int type) { return type >= 0 && type <= 3; }
    static bool IsBoost(BuffType t) { return t == BuffType::BoostBuff_1 || t == BuffType::BoostBuff_2; }

    BuffType Buff = BuffType::OilBuff_1;
    float MoveBound = 4;
    bool InUsing = false;
    int BuffMoveDir = 1;
    float MoveSpeed = 0.05f;

    BuffType ThisBuff() const { return Buff; }
    void Init(const eng::Vector3& position);
    void Hide();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;
};

class BuffsMgr : public eng::Behaviour {
public:
    static BuffsMgr* Instance() { return instance_.get(); }

    std::vector<std::string> BuffsPrefab;  // pickup templates, one per type
    bool ShowBuff = true;
    std::map<GameBuff::BuffType, std::string> PrefabDic;
    std::vector<eng::Ref<GameBuff>> BuffsCache;
    int NoneSpace = 0;

    float BoostShowRate() const;
    void Init();
    void LoadBuffRandom(const eng::Vector3& position);
    void LoadBuff(const eng::Vector3& position);

    void Awake() override;
    void OnDestroy() override;

private:
    void ReadPrefabTypes();
    static inline eng::Ref<BuffsMgr> instance_;
};

class GameTarget3D : public eng::Behaviour {
public:
    static GameTarget3D* Instance() { return instance_.get(); }

    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::TextMesh> BGText;
    eng::Ref<eng::TextMesh> TargetText;
    int CurLanguage = 0;
    std::string BGTextStr;
    int TargetDistance = 0;

    void SetActive(bool active);

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void DrawLevel();
    static inline eng::Ref<GameTarget3D> instance_;
};
