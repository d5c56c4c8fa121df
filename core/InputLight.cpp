/*
 * Adds a listener that does nothing to the input field on its object; without a field, nothing
 * happens.
 */
#include "core/InputLight.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/InputField.h"

void InputLight::Start() {
    if (eng::InputField* field = GetComponent<eng::InputField>())
        field->onValueChanged.AddListener([](const std::string&) {});
}

CARLOT_REGISTER_COMPONENT(InputLight)
