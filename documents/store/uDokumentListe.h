#pragma once
// What the document list does to the store, without widgets: its statement, its rows, deleting
// documents and removing their links to the filter's objects.
#include "documents/store/uDokumentFilter.h"

#include <QList>
#include <QString>

namespace px {
class TVXDatabase;
}

namespace px::documents {

using TDokumentIDList = QList<int>;

struct TDokumentZeile {
    int id = 0;
    QString name, dateiname;
    double datum = 0; // day number; 0 when the document has no date
    QString notiz, art;
};

// The list's statement: every document, or those the filter admits.
QString DokumentListeSql(const TDokumentFilter& filter);
QList<TDokumentZeile> LadeDokumente(TVXDatabase* db, const TDokumentFilter& filter);

// Removes the documents with their keyword values, folder memberships and links, and brings the
// linked bookings' document counts up to date, all in one transaction. Stored copies in the
// documents folder go only after the commit; linked files stay. False (nothing changed) for an
// empty list or on a failure, which is logged.
bool DokumenteLoeschenAlle(TVXDatabase* db, const TDokumentIDList& ids);

// Removes the links between the documents and each of the filter's objects and recounts the
// bookings that were linked to the documents, in one transaction. False without documents (nothing
// runs) and on a failure, which is logged with the context.
bool ZuordnungAufhebenFuer(TVXDatabase* db, const TDokumentIDList& ids, const TDokumentFilter& filter, const QString& kontext);

// Brings Buchung.AnzahlDokumente of the bookings to their number of links (0 included); the
// caller's transaction holds it.
void BuchungenNachzaehlen(TVXDatabase* db, const QList<int>& buchungen);

} // namespace px::documents
