#include "park/UIGuide.h"

bool UIGuide::InGuide = false;
