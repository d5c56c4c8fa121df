#pragma once
// The four energy piggy banks, each bigger than the one before: how much a bank holds, the purchase
// button that breaks it, and the energy that counts as its full value.
#include <string>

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
    int bankMaxEnergy_ = 0;
    std::string purchaseBtnId_;
    int bankBaseEnergy_ = 0;
};

class PiggyBankOne : public PiggyBankBase {
public:
    int BankMaxEnergy() const override { return 150; }
    std::string PurchaseBtnId() const override { return "PurchaseBtn_0.99"; }
    int BankBaseEnergy() const override { return 75; }
};

class PiggyBankTwo : public PiggyBankBase {
public:
    int BankMaxEnergy() const override { return 270; }
    std::string PurchaseBtnId() const override { return "PurchaseBtn_1.99"; }
    int BankBaseEnergy() const override { return 150; }
};

class PiggyBankThree : public PiggyBankBase {
public:
    int BankMaxEnergy() const override { return 340; }
    std::string PurchaseBtnId() const override { return "PurchaseBtn_2.99"; }
    int BankBaseEnergy() const override { return 255; }
};

class PiggyBankFour : public PiggyBankBase {
public:
    int BankMaxEnergy() const override { return 420; }
    std::string PurchaseBtnId() const override { return "PurchaseBtn_3.99"; }
    int BankBaseEnergy() const override { return 301; }
};
