#pragma once
// The car ids the collection shows as revealed, in the order they were first shown, saved as an
// "&" list. CarsDisplayStore is shared with the Monster twin (its own key).
#include <string>
#include <vector>

class CarsDisplayStore {
public:
    explicit CarsDisplayStore(std::string key);
    virtual ~CarsDisplayStore() = default;

    // Appends the saved ids to the list.
    void LoadConfig();
    // Adds an id not shown yet and saves; an empty id is no car and is ignored.
    void DisplayCar(const std::string& cid);
    bool CarDisplay(const std::string& cid) const;

    const std::vector<std::string>& DisplayedIds() const { return displayedIds_; }

private:
    std::string key_;
    std::vector<std::string> displayedIds_;
};

class CarsDisplayMgr : public CarsDisplayStore {
public:
    static CarsDisplayMgr& Instance();
    CarsDisplayMgr();
};
