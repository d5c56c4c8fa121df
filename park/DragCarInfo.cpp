/*
 * Registers the component under its name, with the car id and level as named fields.
 */
#include "park/DragCarInfo.h"

#include "engine/data/ComponentRegistry.h"

CARLOT_REGISTER_COMPONENT(DragCarInfo,
                          .Field("CarId", &DragCarInfo::CarId).Field("Carlv", &DragCarInfo::Carlv))
