#pragma once
// What the customising dialog of an evaluation holds, without widgets: the values of its controls as
// loaded from a report row, the mode the caller's arguments give (caption, tabs, page, save-as), the
// lists the dialog writes back (states, booking kinds, search fields, VAT) and the save request.
#include "data/dzo/uKeyValue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace px {
class TDzoBerichte;
}

namespace px::reports {

// The booking-kind boxes in the order they are written: their caption and the codes behind them.
struct TBuchungsartBox {
    const char* caption;
    QList<int> codes;
};
const std::array<TBuchungsartBox, 11>& BuchungsartBoxen();

struct TAnpassenWerte {
    QString titel;
    int form = 0; // 0 table, 1 bar, 2 pie, 3 line
    int legende = 0, legendePosition = 0, sort = 0;
    double restsumme = 0;
    bool b3D = false, linien = false, gestuft = false;
    int marks = 0;
    int horizontal = 0, horizontal2 = 0, gesamtverlauf = 0, detail = 0;
    int zeitraum = 0, datum = 0;
    double von = 0, bis = 0;
    int zeitraum2 = 0, datum2 = 0;
    double von2 = 0, bis2 = 0;
    int artKonto = -1;
    bool immerAktuell = true; // page "Art": the cut-off date is always today
    double stichtag = 0;
    int betragTyp = 0, betragEinAus = 2;
    double betragMin = 0, betragMax = 0;
    bool betragFilterBuchung = false;
    bool inklUnbekannt = true;
    QString empfaenger, konto;
    std::array<QString, 5> kategorie;
    bool keine = true, split = true, umbuchung = true;
    std::array<bool, 3> standort{false, true, true};
    QString buchNummerVon, buchNummerBis;
    std::array<bool, 11> art{};
    bool mwstAn = false;
    double mwst = 0;
    QString freitext;
    std::array<bool, 4> freitextTyp{};
    QString beschreibung;
};

// The look the caller's arguments give the dialog.
struct TAnpassenModus {
    QString caption;
    bool titelSichtbar = true;
    QString titelLabel = QStringLiteral("Titel:");
    QList<int> tabs;     // visible pages
    int seite = 0;       // page shown first
    bool speichernUnter = false;
    bool suche = false;
    bool zuruecksetzen = true;
    QString okCaption = QStringLiteral("&OK");
    bool gruppierenSichtbar = true;
    bool summeUeberAlles = true;
    bool datumsartSichtbar = true;
    int gespeicherterTyp = 0; // the type argument, 11 written as 3
};

// berichtTyp: the caller's type argument (11 the search); zeilenTyp: the row's type; ansicht: the
// caller's view (negative: editing only); startSeite -1 for the type's page.
TAnpassenModus AnpassenModus(int berichtTyp, int zeilenTyp, int ansicht, int startSeite);

// "Und dann:" items for a first grouping.
QStringList ZweiteGruppierungen(int horizontal);
// Whether the detail report may be chosen with these groupings.
bool DetailberichtErlaubt(int horizontal, int horizontal2);

// The stored lists from the boxes and back.
QString StandortListe(const std::array<bool, 3>& boxen);
QString ArtListe(const std::array<bool, 11>& boxen);
QString FreitexttypListe(const std::array<bool, 4>& boxen);
QString MwstListe(bool an, double satz);
bool ListeEnthaelt(const QString& liste, int code);

// The values of the row the report object stands on (zeitraum dates filled from the period).
TAnpassenWerte LadeWerte(TDzoBerichte& b, int gespeicherterTyp);

// The save request in the documented key order.
tKeyValueBearbeitung SpeicherAnfrage(const TAnpassenWerte& w, int gespeicherterTyp, bool neu, int ansicht);

// Writes the values (as new own evaluation or into the current row). False with the report object's
// answer text when it refused; the filter text of the row it stands on after a success.
bool Speichern(TDzoBerichte& b, const TAnpassenWerte& w, int gespeicherterTyp, bool neu, int ansicht, QString& fehler,
               QString& filterText);

// "Zurücksetzen": the resets the row's type calls for; the filter text afterwards.
QString Zuruecksetzen(TDzoBerichte& b, int berichtId);

// One row of a category list with tick boxes.
struct TKategorieZeile {
    int id = 0;
    int sortierId = -1;
    QString name;
    bool checked = false;
};
// Ticks or unticks the category and its direct subcategories; deeper levels keep their state.
void KategorieTicken(QList<TKategorieZeile>& zeilen, int id, bool checked);

} // namespace px::reports
