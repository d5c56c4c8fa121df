#include "platform/SystemInfo.h"

int SystemInfo::SystemLanguage() {
    return 42;
}
