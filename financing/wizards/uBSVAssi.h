#pragma once
// The building-savings block wizard without widgets: the values of its pages, which page follows
// which and when "Weiter" may be pressed, the minimum-balance date, the constant model and the
// block built from the pages.
#include "financing/engine/uKreditObjects.h"

#include <QString>
#include <memory>
#include <vector>

namespace px {

struct TBSVAssiWerte {
    enum Art { Konstant, Alt, Neu };
    int Vertragsart = Neu;
    // Contract (new-contract page; the constant model's and the existing contract's pages write here too).
    double Summe = 0;
    double Vertrag = 0;
    double AbschlussProz = 1;
    double Abschluss = 0;
    bool AblGebmf = true;
    double MindestProz = 40;
    double Mindest = 0;
    double Sofort = 0; // the existing contract's balance
    // Savings phase.
    double Beginn = 0;
    double Sparrate = 0;
    double Sparzins = 2.5;
    double KtoGebSpar = 0;
    bool Mitfinanziert = true;
    // Loan phase.
    double Zuteilung = 0;
    double ZuteilungMin = 0;
    double NominalZins = 5;
    double Promille = 6;
    double DarlGebuehr = 0;
    double KtoGebKredit = 0;
    double Restschuld = 0;
    int RatePos = 2;
    int RateRhythmus = 0;
    double RateDatum = 0;
    int VerrPos = 2;
    int VerrRhythmus = 0;
    double VerrDatum = 0;
    // Pre-loan.
    bool Vorfinanzierung = false;
    double VBetrag = 0;
    double VZins = 6;
    double VVon = 0;
    double VBis = 0;
    // Last page.
    QString Name;
    QString Institut;
    QString Zweck;
    QString Tarif;
    // Constant model.
    double KSparzins = 2.5;
    double KBis = 0;
    double KSparrate = 0;
    double KRate = 0;
    double KZinsen = 0;
    bool KGerechnet = false;
    QString Infos;
};

class TBSVAssiLogik {
public:
    enum Seite { Art = 0, Konst = 1, Alt = 2, Neu = 3, Spar = 4, Kredit = 5, Zahlung = 6, Verrechnung = 7, Sofort = 8, Voraus = 9,
                 Fertig = 10, Konst2 = 11 };
    static constexpr int kSeiten = 12;

    TBSVAssiLogik();
    TBSVAssiWerte W;

    int Aktuell() const { return m_seite; }
    // Shows a page: its entry rules run.
    void Betreten(int seite);
    int Naechste() const;
    bool WeiterErlaubt() const;
    bool ZurueckErlaubt() const { return !m_herkunft.empty(); }
    void Weiter();
    void Zurueck();

    // --- couplings and change rules
    void SetSumme(double summe);
    void SetAbschlussProz(double p);
    void SetAbschluss(double betrag);
    void SetMindestProz(double p);
    void SetMindest(double betrag);
    void SetVertrag(double date);
    void SetKonstVertrag(double date);
    // A savings input changed: the allocation moves to the first month end on or after its floor.
    void SparGeaendert();
    void SetZuteilung(double date);
    // The contribution never below the interest on the whole sum; presets the pre-loan rate.
    void HebeBeitrag();
    // The existing contract: next page and allocation from the balance date.
    void AltGeaendert();

    double CalcZuteilung();
    bool CalcKonstantModell();
    std::unique_ptr<TKreditBauObject> BuildBaustein() const;
    void LoadFromBaustein(const TKreditBauObject& b);

private:
    std::unique_ptr<TKreditBauObject> baustein(bool ende) const;
    int m_seite = Art;
    std::vector<int> m_herkunft;
};

} // namespace px
