#pragma once
// The four mortgage block wizards (fixed rate, variable rate, interest-only, instalment loan) as one
// page flow without widgets. The fee, payout and rate couplings are the mortgage form's own
// (THypoFormLogik), so the wizards and the forms compute alike.
#include "financing/calculators/forms/uHypoFormLogik.h"

#include <QString>
#include <memory>
#include <vector>

namespace px {

class THypoAssiLogik {
public:
    enum class Art { Fest, Variabel, TilgFrei, Tilgung };
    // Pages by what they ask; each member shows its own subset in this order.
    enum Seite { Auszahlung, Zins, Zahlung, Verrechnung, TilgVerrechnung, Gebuehren, TeilFrage, TeilGitter, TeilZinsen, Fertig };

    explicit THypoAssiLogik(Art art);
    Art Mitglied() const { return m_art; }
    QString Titel() const;
    static QString Schritt(Seite s, Art art);
    // The member's pages in order.
    const std::vector<Seite>& Seiten() const { return m_seiten; }
    bool HatCap() const { return m_art == Art::Variabel || m_art == Art::TilgFrei; }
    bool HatRate() const { return m_art != Art::TilgFrei; }

    THypoFormLogik& Form() { return m_form; }
    TKreditHypoObject& K() { return m_form.Kopie(); }
    const TKreditHypoObject& K() const { return m_form.Kopie(); }

    // --- navigation
    Seite Aktuell() const { return m_seite; }
    Seite Naechste() const;
    bool WeiterErlaubt() const;
    bool ZurueckErlaubt() const { return !m_herkunft.empty(); }
    void Weiter();
    void Zurueck();

    // --- entries beyond the block's own fields
    int FreieMonate = 0;
    double ErsteRate = 0;
    double VerrechnungPick = 0;
    double TilgPick = 0;
    double ZinsfestEnde = 0;
    double ZinsfreiEnde = 0;
    bool TeilAuszahlungen = false;
    bool ZinsKumulieren = false;

    // The caller's block (the pre-filled fields and its conditions), as the entry routine takes it.
    void Uebernehmen(const TKreditHypoObject& block);
    // The conditions of a block (the tariff dialog's or the caller's) into the entries.
    void ShowKonditionen(const TKreditHypoObject& block);
    void SetVertrag(double date);
    // Leaving the monthly rate: a rate below the interest means no repayment.
    void RateVerlassen();
    std::unique_ptr<TKreditHypoObject> BuildKreditObject() const;

    QString Infos;

private:
    Art m_art;
    THypoFormLogik m_form;
    std::vector<Seite> m_seiten;
    Seite m_seite = Auszahlung;
    std::vector<Seite> m_herkunft;
};

} // namespace px
