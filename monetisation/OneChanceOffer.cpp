/*
 * Offers a car at most once: one already displayed is skipped; otherwise it is marked displayed,
 * the panel opens, and then the message carries its details.
 */
#include "monetisation/OneChanceOffer.h"

#include <any>
#include <vector>

#include "core/MessageMgr.h"
#include "core/UIManager.h"
#include "park/CarsDisplayMgr.h"

void OneChanceOffer::ShowOneChanceOffer(const std::string& cid, int carLv, bool fromMerge) {
    CarsDisplayMgr& display = CarsDisplayMgr::Instance();
    if (display.CarDisplay(cid)) return;
    display.DisplayCar(cid);
    UIManager::ShowUI("UIOneChanceOffer");
    MessageMgr::SendMessage("OneChanceOffer",
                            MessageKeyValue("CarInfo", std::vector<std::any>{cid, carLv, fromMerge}));
}
