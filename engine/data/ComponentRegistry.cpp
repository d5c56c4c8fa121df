/*
 * Maps names and C++ types to the ComponentType entries templates use. AddRegistration only queues
 * a function; the three Find functions of the registry run that queue first, and the queued
 * functions fill the tables through Entry. The tables own their entries by unique_ptr, so pointers
 * to them, those in byType too, stay valid as the tables grow.
 */
#include "engine/data/ComponentRegistry.h"

#include <map>
#include <unordered_map>

#include "engine/core/Log.h"

namespace eng {
namespace {

struct RegistryState {
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> components;
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> transformKinds;
    std::unordered_map<std::type_index, ComponentType*> byType;
    // Where a refused registration writes its fields, so its builder stays harmless.
    std::vector<std::unique_ptr<ComponentType>> refused;
    std::vector<ComponentRegistry::Registration> pending;
    bool running = false;
};

// Built on first use, so registrations from static objects of any file find it ready.
RegistryState& S() {
    static RegistryState state;
    return state;
}

// The running flag stops a lookup made inside a registration from starting a second pass; that
// lookup sees what is registered so far.
void RunPending() {
    RegistryState& s = S();
    if (s.running) return;
    s.running = true;
    while (!s.pending.empty()) {
        // The batch is moved out because a registration may queue more, which would disturb a loop
        // over pending itself; the outer loop picks those up.
        auto batch = std::move(s.pending);
        s.pending.clear();
        for (auto registration : batch)
            registration();
    }
    s.running = false;
}

}  // namespace

// The pointer lasts until the type is registered again, which clears fields.
const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

bool ComponentRegistry::AddRegistration(Registration registration) {
    S().pending.push_back(registration);
    return true;
}

// Does not return null: a refused call gets a spare entry that no lookup finds. A name may be in
// both tables, but a type only once across them, as byType is shared.
ComponentType* ComponentRegistry::Entry(const std::string& name, std::type_index type, bool transformKind) {
    RegistryState& s = S();
    auto& table = transformKind ? s.transformKinds : s.components;
    auto refuse = [&](const std::string& why) {
        Log::Error("ComponentRegistry: " + why);
        s.refused.push_back(std::make_unique<ComponentType>());
        return s.refused.back().get();
    };
    auto it = table.find(name);
    if (it != table.end()) {
        if (it->second->type != type) return refuse("the name \"" + name + "\" is taken by another type");
        it->second->fields.clear();  // registered again: the new field list replaces the old
        return it->second.get();
    }
    if (s.byType.count(type))
        return refuse("a type is registered twice, the second time as \"" + name + "\"");
    auto entry = std::make_unique<ComponentType>();
    entry->name = name;
    entry->type = type;
    entry->transformKind = transformKind;
    ComponentType* raw = entry.get();
    table.emplace(name, std::move(entry));
    s.byType[type] = raw;
    return raw;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    RunPending();
    auto it = S().components.find(name);
    return it == S().components.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::FindTransformKind(std::string_view name) {
    RunPending();
    auto it = S().transformKinds.find(name);
    return it == S().transformKinds.end() ? nullptr : it->second.get();
}

// Matches the exact type; an unregistered class derived from a registered one gives nullptr.
const ComponentType* ComponentRegistry::FindType(const std::type_info& type) {
    RunPending();
    auto it = S().byType.find(std::type_index(type));
    return it == S().byType.end() ? nullptr : it->second;
}

}  // namespace eng
