#pragma once
// The component types templates may name: for each, how to add one to an object and the fields a
// template sets on it. Transform kinds ("Transform", the UI's "RectTransform") are registered the
// same way and make the object's transform.
//
//   // In Rigidbody.cpp, inside the class's namespace:
//   CARLOT_REGISTER_COMPONENT(Rigidbody,
//       .Field("mass", &Rigidbody::mass, &Rigidbody::SetMass)      // getter and setter
//       .Field("isKinematic", &Rigidbody::isKinematic))            // a public data member
//
//   CARLOT_REGISTRATION {                                          // any other registration
//       eng::ComponentRegistry::TransformKind<RectTransform>("RectTransform")
//           .Field("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
//   }
//
// Registrations written with these macros run before the registry is first asked. They live in
// static objects, which a static library would drop when nothing else in their file is used; the
// build therefore links every module library whole (see the end of the top CMakeLists.txt).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/FieldCodec.h"

namespace eng {

struct FieldInfo {
    std::string name;
    std::string expected;  // what a value must look like, for messages
    std::function<Json(const Component&, TemplateWriter&)> write;
    // False when the value has the wrong type; the component keeps what it had.
    std::function<bool(Component&, const Json&, TemplateReader&)> read;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    bool transformKind = false;
    std::function<Component*(GameObject&)> add;                         // components
    std::function<GameObject*(const std::string&, Transform*)> create;  // transform kinds
    std::vector<FieldInfo> fields;

    const FieldInfo* FindField(std::string_view fieldName) const;
};

template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType* entry) : entry_(entry) {}

    // A public data member (of T or of a base of T).
    template <class Member>
    requires std::is_member_object_pointer_v<Member> ComponentTypeBuilder& Field(const std::string& name,
                                                                                 Member member) {
        using V = std::remove_cvref_t<std::invoke_result_t<Member, const T&>>;
        return Add<V>(
            name, [member](const T& t) -> const V& { return std::invoke(member, t); },
            [member](T& t, V&& v) { std::invoke(member, t) = std::move(v); });
    }

    // A getter and a setter: member functions (P() const, SetP(v)) or callables taking the component.
    template <class Get, class Set>
    ComponentTypeBuilder& Field(const std::string& name, Get get, Set set) {
        using V = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;
        return Add<V>(
            name, [get](const T& t) -> V { return std::invoke(get, t); },
            [set](T& t, V&& v) { std::invoke(set, t, std::move(v)); });
    }

private:
    template <class V, class Getter, class Setter>
    ComponentTypeBuilder& Add(const std::string& name, Getter get, Setter set) {
        FieldInfo field;
        field.name = name;
        field.expected = FieldCodec<V>::Expected();
        field.write = [get](const Component& c, TemplateWriter& w) {
            return FieldCodec<V>::Write(get(static_cast<const T&>(c)), w);
        };
        field.read = [set](Component& c, const Json& value, TemplateReader& r) {
            V v{};
            if (!FieldCodec<V>::Read(value, v, r)) return false;
            set(static_cast<T&>(c), std::move(v));
            return true;
        };
        entry_->fields.push_back(std::move(field));
        return *this;
    }

    ComponentType* entry_;
};

class ComponentRegistry {
public:
    // Registers (or registers again, replacing its fields) a component type under a name.
    template <class T>
    static ComponentTypeBuilder<T> Type(const std::string& name);
    // Registers a transform kind: objects of templates naming it get this kind of transform.
    template <class T>
    static ComponentTypeBuilder<T> TransformKind(const std::string& name);

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* FindTransformKind(std::string_view name);
    // By the C++ type of a live component or transform.
    static const ComponentType* FindType(const std::type_info& type);

    // A registration to run before the registry is first asked (what the macros use).
    using Registration = void (*)();
    static bool AddRegistration(Registration registration);

private:
    static ComponentType* Entry(const std::string& name, std::type_index type, bool transformKind);
};

template <class T>
ComponentTypeBuilder<T> ComponentRegistry::Type(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T> && !std::is_base_of_v<Transform, T>,
                  "components only; register transforms with TransformKind");
    static_assert(std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                  "a template builds components without arguments");
    ComponentType* entry = Entry(name, typeid(T), false);
    entry->add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
    return ComponentTypeBuilder<T>(entry);
}

template <class T>
ComponentTypeBuilder<T> ComponentRegistry::TransformKind(const std::string& name) {
    static_assert(std::is_base_of_v<Transform, T>, "a transform kind derives from Transform");
    ComponentType* entry = Entry(name, typeid(T), true);
    entry->create = [](const std::string& objectName, Transform* parent) {
        if constexpr (std::is_same_v<T, Transform>)
            return GameObject::Create(objectName, parent);
        else
            return GameObject::CreateWith<T>(objectName, parent);
    };
    return ComponentTypeBuilder<T>(entry);
}

}  // namespace eng

#define CARLOT_REGISTRY_JOIN2(a, b) a##b
#define CARLOT_REGISTRY_JOIN(a, b) CARLOT_REGISTRY_JOIN2(a, b)

// A block of registrations: CARLOT_REGISTRATION { ComponentRegistry::Type<X>("X").Field(...); }
#define CARLOT_REGISTRATION                                                                             \
    static void CARLOT_REGISTRY_JOIN(carlotRegistration, __LINE__)();                                   \
    [[maybe_unused]] static const bool CARLOT_REGISTRY_JOIN(carlotRegistered, __LINE__) =               \
        ::eng::ComponentRegistry::AddRegistration(&CARLOT_REGISTRY_JOIN(carlotRegistration, __LINE__)); \
    static void CARLOT_REGISTRY_JOIN(carlotRegistration, __LINE__)()

// A component registered under its class name, with its fields: use it in the class's namespace
// with the bare class name; for another name use CARLOT_REGISTRATION.
#define CARLOT_REGISTER_COMPONENT(ComponentClass, ...)                               \
    CARLOT_REGISTRATION {                                                            \
        ::eng::ComponentRegistry::Type<ComponentClass>(#ComponentClass) __VA_ARGS__; \
    }
