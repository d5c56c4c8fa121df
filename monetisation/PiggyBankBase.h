#pragma once
// The four energy piggy banks, each bigger than the one before: how much a bank holds, the purchase
// button that breaks it, and the energy that counts as its full value.
#include <string>
#include <utility>

class PiggyBankBase {
public:
    virtual ~PiggyBankBase() = default;

    // The most energy the bank holds.
    virtual int BankMaxEnergy() const { return bankMaxEnergy_; }
    // The name of the purchase button the piggy-bank panel shows for this bank.
    virtual std::string PurchaseBtnId() const { return purchaseBtnId_; }
    // The energy that counts as 100 % of what the bank is worth.
    virtual int BankBaseEnergy() const { return bankBaseEnergy_; }

protected:
    PiggyBankBase() = default;
    PiggyBankBase(int maxEnergy, std::string purchaseBtnId, int baseEnergy)
        : bankMaxEnergy_(maxEnergy), purchaseBtnId_(std::move(purchaseBtnId)), bankBaseEnergy_(baseEnergy) {}

    int bankMaxEnergy_ = 0;
    std::string purchaseBtnId_;
    int bankBaseEnergy_ = 0;
};

class PiggyBankOne : public PiggyBankBase {
public:
    PiggyBankOne() : PiggyBankBase(150, "PurchaseBtn_0.99", 75) {}
};

class PiggyBankTwo : public PiggyBankBase {
public:
    PiggyBankTwo() : PiggyBankBase(270, "PurchaseBtn_1.99", 150) {}
};

class PiggyBankThree : public PiggyBankBase {
public:
    PiggyBankThree() : PiggyBankBase(340, "PurchaseBtn_2.99", 255) {}
};

class PiggyBankFour : public PiggyBankBase {
public:
    PiggyBankFour() : PiggyBankBase(420, "PurchaseBtn_3.99", 301) {}
};
