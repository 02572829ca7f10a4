#pragma once
// The choice of the print template of an order kind and the correction of the print position,
// without widgets: what the dialog "Vorlageauswahl" shows and stores.
#include <QList>
#include <QString>

namespace px {
class TVXDatabase;
class TObjUser;
} // namespace px

namespace px::payments {

// Order kinds of the template table.
namespace VorlagenArt {
constexpr int Ueberweisung = 1, Scheck = 2, Lastschrift = 3;
}

inline const QString kVorlageWaehlen = QStringLiteral("Bitte wählen Sie zuerst eine Vorlage aus!");

struct TVorlageZeile {
    int DruckIndex = 0;
    QString Bezeichnung;
    int OffSetX = 0, OffSetY = 0;
    int Code() const { return DruckIndex % 1000; }
};

class TVorlagenAuswahl {
public:
    static constexpr int kGrenze = 30;
    int Art = VorlagenArt::Ueberweisung;
    QList<TVorlageZeile> Zeilen;
    int Auswahl = -1;
    bool Geaendert = false;
    // The correction entered, relative to the current print position, and the colour choice.
    int X = 0, Y = 0;
    bool Farbe = false;

    // The kind's rows in DruckIndex order; the row whose code is the kind's stored one is selected.
    void Laden(TVXDatabase* db, TObjUser& user, int art);
    void Waehlen(int index);
    // The correction, kept inside the track bars' range.
    void SetX(int v);
    void SetY(int v);
    void SetFarbe(bool farbe);
    // Whether the selected template is the general sheet (colour choice instead of a correction).
    bool IstStandard() const;

    enum class TOk { KeineAuswahl, Unveraendert, Gespeichert };
    // Adds the correction to the settings, writes the row and the kind's code; nothing when unchanged.
    TOk Ok(TVXDatabase* db, TObjUser& user);
};

// The code stored for an order kind.
int GespeicherterCode(TObjUser& user, int art);
// Whether a template is the general sheet: named "Standard" or one of the sheet codes 1, 5, 8.
bool IstAllgemeinesBlatt(const QString& bezeichnung, int code);

} // namespace px::payments
