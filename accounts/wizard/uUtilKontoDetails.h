#pragma once
// What an account host (the creation wizard, account management) learned from the banking
// component for the account it edits: the access kinds a bank offers, the HBCI accounts of a bank
// code and the one picked, and the choice lists of financing plans and credit kinds. One object per
// host, living as long as the host.
#include "data/dzo/uKeyValue.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

namespace px::accounts {

// What the chip money card in the reader holds (amounts already in euros).
struct TGeldkarteDaten {
    QString Kartennummer, Kartenkonto, Bankleitzahl, GueltigBis, Kartentyp;
    QString Waehrung = QStringLiteral("EUR");
    double BetragMax = 0, BetragAktuell = 0, AuftragsLimit = 0;
};

// How a chip money card answer was taken.
enum class TGeldkarteErgebnis { Ok, Unlesbar, FalscheKarte, FalscheBlz };

class TUtilKontoDetails {
public:
    TUtilKontoDetails();

    // The picked HBCI account; -1 none.
    int HbciIndex = -1;
    QString HauptBlz, KontoNr, KontoWaehrung, Inhaber1, Inhaber2, Produkt, BenutzerKennung, KundenId, UnterKMM;
    QString Medium; // "CHIP" or "DISK"
    // The bank's HBCI accounts as a serialised key=value record; empty until fetched.
    QString HbciKonten;
    // The access kinds the server offers for the bank code (the ZugangsArten element); empty when
    // not fetched or failed.
    QString XmlZugangsArt;
    // Business transactions and parameter list of the chosen access kind.
    QString XmlGVs, XmlParams;
    int ParamAnzahl = 0;

    // Parallel to the combo lists; entry 0 is "-1" for the empty first item.
    QStringList FPlanIndizes, KreditDBIndizes, KreditTypen;

    void ClearKontoAuswahl();
    void ClearAll();

    // Asks the server for the access kinds of a bank code, behind the notice window over `fenster`.
    void LadeZugangsarten(const QString& blz, QWidget* fenster, int kontoTyp);
    // "Offline", then the display names of the server's kinds in the answer's order.
    QStringList ZugangsArtenAnzeige() const;
    void FillZugangsArten(QComboBox* combo, bool vomServer) const;
    // Copies XmlGVs, XmlParams and ParamAnzahl of an offered kind (key) from XmlZugangsArt; any
    // other text clears them.
    void UebernimmZugangsart(const QString& key);

    // The HBCI accounts of the record's "Blz" into `antwort` (indexed from 1); `anfrage` and
    // `antwort` may be the same record. False when the component gave no readable list.
    bool LadeHbciKonten(const tKeyValueBearbeitung& anfrage, tKeyValueBearbeitung& antwort);
    // Copies entry `index` (from 0) of HbciKonten into the picked account; false (and cleared) when
    // there is no such entry.
    bool WaehleHbciKonto(int index);
    // The HBCI contact administration (neu: a new contact) and the card-reader set-up of the component.
    void StartHbciKontakt(bool neu);
    void StartKartenleserEinrichtung();

    // The account check of the bank (AccountSetup2) for the host's record; its messages shown there.
    bool PruefeKontoOnline(tKeyValueBearbeitung& kv);
    // Whether the record's access kind means chip card or disk; false without a record.
    static bool IsChipDisk(const tKeyValueBearbeitung* kv);

    // Reads the chip money card in the reader; false after the message when the answer is
    // unusable or the card is not the one expected (an empty kartenNr or blz is not compared).
    bool ReadGeldkarte(const QString& kartenNr, const QString& blz, TGeldkarteDaten& daten, QWidget* fenster = nullptr);

    // The component's answers as read by the two calls above; `daten` is written only on Ok.
    static bool LeseHbciKontenAntwort(const QString& answer, tKeyValueBearbeitung& antwort);
    static TGeldkarteErgebnis LeseGeldkarteAntwort(const QString& answer, const QString& kartenNr, const QString& blz, TGeldkarteDaten& daten);

    // The settlement-use items ("nicht/auch/nur als Verrechnungskonto für Depot"), index selected.
    static void FillVerrechnungsTyp(QComboBox* combo, int index);
    // The financing plans of the open financing file: an empty item, then each plan's name.
    void FillFPlaene(QComboBox* combo);
    // The credit kinds of a plan: type 5 only for a building-savings contract, else all but type 5.
    void FillKreditarten(int fplanIndex, QComboBox* combo, bool nurBauspar);
};

} // namespace px::accounts
