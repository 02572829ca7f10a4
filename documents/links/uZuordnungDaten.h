#pragma once
// The links of a document as the link frame holds them, their display texts, and linking existing
// documents to a list's objects; without widgets.
#include "documents/store/uDokumentFilter.h"

#include <QList>
#include <QString>
#include <array>

namespace px {
class TVXDatabase;
}

namespace px::documents {

struct TZuordnungZeile {
    int art = 0;                 // kind 1 to 8, 0 while none is chosen
    std::array<int, 8> ids{};    // target ID by kind minus 1
    QString auswahl;             // display text of the target
    bool auswahlVorhanden = false;
    int Ziel() const { return art >= 1 && art <= 8 ? ids[size_t(art - 1)] : 0; }
};

// The kinds the user can choose, by name: 1 "Adressat", 2 "Buchung", 3 "Konto", 4 "Verbraucher", 5 "Fahrzeug".
QString ZuordnungsArtName(int art);

// Fills the display text of the row's target; no text (and not present) for a missing target.
void ZielBeschreiben(TVXDatabase* db, TZuordnungZeile& zeile);
QList<TZuordnungZeile> ZuordnungenLaden(TVXDatabase* db, int dokumentId);
// Replaces the document's links by the rows whose target exists, and by rows of kinds 6 to 8 with a
// target, which no screen shows but which must survive a re-save; recounts every booking touched.
// In the caller's transaction (one of its own when there is none); throws on a failure.
void ZuordnungenSpeichern(TVXDatabase* db, int dokumentId, const QList<TZuordnungZeile>& zeilen);
// Links the documents to every target of the filter, none twice, in one transaction with the
// bookings' counts; false (nothing changed) on a failure, which is logged.
bool DokumenteZuordnen(TVXDatabase* db, const QList<int>& dokumente, const TDokumentFilter& filter);

} // namespace px::documents
