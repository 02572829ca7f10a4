#pragma once
// The editing pattern every input page of the tax preview follows: the page edits a copy of its block
// of the record and writes it back only on "Übernehmen"; amount fields show the user's own amount
// plus the items of their category; the block copy is compared with the record field by field, amounts
// in cents, to decide whether anything changed.
#include "taxview/core/uSteuerItems.h"
#include "taxview/core/uSteuerfall.h"
#include "taxview/ui/FrmBase.h"
#include "taxview/ui/uSteuerKern.h"

#include <QList>

class QLabel;
class QLineEdit;

namespace px::taxview {

// Field by field, amounts in whole cents (a -0.0 typed over 0.0 changes nothing).
bool GleichInCent(const TSteuerGrunddaten& a, const TSteuerGrunddaten& b);
bool GleichInCent(const TSteuerEinnahmen& a, const TSteuerEinnahmen& b);
bool GleichInCent(const TSteuerWerbungskosten& a, const TSteuerWerbungskosten& b);
bool GleichInCent(const TSteuerWeitereEinkuenfte& a, const TSteuerWeitereEinkuenfte& b);
bool GleichInCent(const TSteuerSonderausgaben& a, const TSteuerSonderausgaben& b);
bool GleichInCent(const TSteuerWeitereAbzuege& a, const TSteuerWeitereAbzuege& b);

// The number typed into an amount field; an empty text counts as 0.
double BetragAusText(const QString& text);

class TSteuerSeite : public TSteuerFrame {
    Q_OBJECT
public:
    TSteuerSeite(QWidget* parent, int frameType, const QString& titel, bool mitItems);

    void LoadFrame() override;
    bool IsModified() const override;
    bool ApplyFrame() override;
    void ApplyRefused() override {}

    // Compares the block copy (with the working amounts) with the record and sets "Übernehmen".
    void Compare();
    // An amount field fed by items of a category: the working amount own[index] plus the items of
    // the person (1 taxpayer, 2 spouse).
    QLineEdit* AddBetragFeld(double* eigenerBetrag, int kategorie, int person, double maximum = 99999999.99);
    // At most laenge characters may be typed into an amount field (0: no limit). The formatted
    // display with thousands separators and currency sign is not cut.
    static void SetFeldLaenge(QLineEdit* feld, int laenge);
    double AngezeigterBetrag(int feld) const;
    void Anzeigen();

    QLabel* SCPanelHelp = nullptr;
    TSteuerItemList SeitenItems;
    bool Bereit() const { return m_bereit; }
    bool ItemsGeaendert() const { return m_itemsGeaendert; }
    // After an item list dialog returned OK.
    void NachItemDialog(bool ok);

protected:
    // Copy the page's block of the record into the page copy, and back; compare them.
    virtual void BlockLaden() = 0;
    virtual void BlockSchreiben() = 0;
    virtual bool BlockGleich() const = 0;
    // Fills the controls from the page copy (after BlockLaden).
    virtual void Fuellen() {}
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct TBetragFeld {
        QLineEdit* edit;
        double* eigen;
        int kategorie;
        int person;
    };
    void FeldVerlassen(int i);
    int FeldIndex(QObject* o) const;

    QList<TBetragFeld> m_felder;
    bool m_mitItems;
    bool m_bereit = false;
    bool m_itemsGeaendert = false;
    bool m_gemerkt = false; // the remembered state of "Übernehmen"
};

// A page over one block of the record.
template <typename Block, Block TSteuerfall::*Member>
class TSteuerBlockSeite : public TSteuerSeite {
public:
    using TSteuerSeite::TSteuerSeite;
    Block Kopie{};

protected:
    void BlockLaden() override { Kopie = Kern->fall.*Member; }
    void BlockSchreiben() override { Kern->fall.*Member = Kopie; }
    bool BlockGleich() const override { return GleichInCent(Kopie, Kern->fall.*Member); }
};

} // namespace px::taxview
