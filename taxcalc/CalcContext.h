#pragma once
// Everything one income-tax calculation works on: the tax year, the joint-assessment flags, the
// calculation tree, the household inputs, the work records, the run state, the person objects and
// the optional hint collector. Nothing of it lives in globals; the export keeps one context.
#include "taxcalc/ArbNehmObjPX.h"
#include "taxcalc/BehindKlasseSpezi.h"
#include "taxcalc/GrunddatKlasse.h"
#include "taxcalc/UCalcDom.h"
#include "taxcalc/uBaseHinweis.h"
#include "taxcalc/uBerechEingaben.h"
#include "taxcalc/uFNS.h"
#include "taxcalc/uVXGlobal.h"
#include "taxcalc/uWorkRecords.h"
#include "taxcalc/utaxConsts.h"

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>

namespace px::taxcalc {

class TKinderDaten;

class CalcContext {
public:
    using PersonClass = std::function<std::unique_ptr<TArbNehmerBase>(CalcContext&, int personNumber)>;

    explicit CalcContext(int taxYear = TTaxConsts::kDefaultYear);
    CalcContext(const CalcContext&) = delete;
    CalcContext& operator=(const CalcContext&) = delete;
    ~CalcContext();

    int TaxYear() const { return m_taxYear; }
    void SetTaxYear(int year) { m_taxYear = year; }
    TTaxConsts Consts() const { return TTaxConsts(m_taxYear); }

    // The person (1 or 2) and the tree document (docEinzelVA, docZusammenVA, docGetrennteVA) of
    // the current run; PersonIndex addresses the tree.
    int CurrentPerson() const { return m_currentPerson; }
    void SetCurrentPerson(int person) { m_currentPerson = person; }
    int PersonIndex() const { return m_currentPerson - 1; }
    int Document() const { return m_document; }
    void SetDocument(int document) { m_document = document; }

    // Income tax of a taxable income under the basic (divisor 1) or splitting (2) tariff, replacing
    // the income-tax tariff where a computation offers the choice (the child-benefit comparison).
    using TariffFunction = std::function<double(const CalcContext&, int taxableIncome, int splitDivisor)>;
    const TariffFunction& Tariff() const { return m_tariff; }
    void SetTariff(TariffFunction tariff) { m_tariff = std::move(tariff); }

    // Child records and per-child working values (defined with the children's computation).
    TKinderDaten& Kinder();

    TVXGlobal& Global() { return m_global; }
    const TVXGlobal& Global() const { return m_global; }
    TCalcDOM& Tree() { return m_tree; }
    // The field table of the loaded tree, or nullptr before a successful load.
    TFNS* GetFNS() const { return m_tree.GetFNS(); }
    TBerechEingaben& Inputs() { return m_inputs; }
    const TBerechEingaben& Inputs() const { return m_inputs; }
    TWorkRecords& WorkRecords() { return m_work; }
    const TWorkRecords& WorkRecords() const { return m_work; }
    void ClearWorkRecords() { m_work.Clear(); }
    TRunState& Run() { return m_run; }

    // Employee objects of persons 1 and 2, and one shared by any other number; created on demand
    // through the person class (TArbNehmerPX).
    TArbNehmerBase& Person(int personNumber);
    // A fresh object of the registered class, owned by the caller.
    std::unique_ptr<TArbNehmerBase> CreatePerson(int personNumber);

    TGrunddat& Grunddat(int spouseIndex);
    TBehindDatPersDat& BehindDatPerson(int personNumber);
    void ResetBehindDat();

    // The hint collector; installing a second one fails.
    template <class Admin = THinweisAdmin>
    Admin& InstallHinweisAdmin()
    {
        if (m_hinweisAdmin)
            throw std::logic_error("Der Hinweisadmin ist bereits angelegt.");
        auto admin = std::make_unique<Admin>();
        Admin& ref = *admin;
        m_hinweisAdmin = std::move(admin);
        return ref;
    }
    void RemoveHinweisAdmin() { m_hinweisAdmin.reset(); }
    TBaseHinweisAdmin* HinweisAdmin() const { return m_hinweisAdmin.get(); }

private:
    int m_taxYear;
    int m_currentPerson = 1;
    int m_document = 0;
    TariffFunction m_tariff;
    std::shared_ptr<TKinderDaten> m_kinder;  // shared_ptr: the type stays incomplete here
    TVXGlobal m_global;
    TCalcDOM m_tree;
    TBerechEingaben m_inputs;
    TWorkRecords m_work;
    TRunState m_run;
    PersonClass m_personClass;
    std::array<std::unique_ptr<TArbNehmerBase>, 3> m_persons;
    std::array<std::unique_ptr<TGrunddat>, 2> m_grunddat;
    std::array<std::unique_ptr<TBehindDatPersDat>, 2> m_behindDat;
    std::unique_ptr<TBaseHinweisAdmin> m_hinweisAdmin;
};

} // namespace px::taxcalc
