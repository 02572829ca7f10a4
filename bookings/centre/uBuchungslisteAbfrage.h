#pragma once
// The booking centre's list as the database reads it, without widgets: the fields it selects, its
// order and the end it is read from, the place of a booking in it, and a second reading from a
// place far from both ends. The page shows what it read.
#include "entities/reports/uDzoBerichte.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace px {
class TVXDatabase;
class TVXDataSet;
class TVXSqlBase;
} // namespace px

namespace px::bookings {

// What one reading of the list gave the page.
struct TListenLesung {
    TVXDataSet* liste = nullptr;  // null: no list (no database, or its statement was refused)
    bool neu = false;             // the list's statement was made for this reading
    bool umgekehrt = false;       // read from its end: shown turned around
    QString fehler;               // the database's refusal of the list's statement
    TVXDataSet* anker = nullptr;  // the rows from ankerZeile on, read from their place
    int ankerZeile = 0;
};

class TBuchungslisteAbfrage {
public:
    TBuchungslisteAbfrage();
    ~TBuchungslisteAbfrage();
    TBuchungslisteAbfrage(const TBuchungslisteAbfrage&) = delete;
    TBuchungslisteAbfrage& operator=(const TBuchungslisteAbfrage&) = delete;

    // Reads the list of the filter on db in the order ("Feld" or "Feld DESC", a field of the fixed
    // column table; empty: by value date) with the fields the list draws with and those of its
    // columns. fokusZeile: the row the list is to show (-1: its end), which decides the end it is
    // read from; anzahl: the list's length (-1: unknown); fokusId: the booking at fokusZeile.
    TListenLesung Lese(TVXDatabase* db, const TBerichtFilter& filter, const QString& ordnung, const QStringList& spaltenFelder, int fokusZeile,
                       int anzahl, int fokusId);
    bool Offen() const { return m_liste != nullptr; }
    // The database the open list was read on.
    TVXDatabase* Datenbank() const { return m_db; }
    // Lets go of the statements; those of a database other than `aktuelle` it has freed itself.
    void Freigeben(TVXDatabase* aktuelle);

    // The newest booking the filter holds, by value date; 0 for none.
    static int NeuesteBuchungID(TVXDatabase* db, const TBerichtFilter& filter);
    // The row of a booking in the list of the filter ordered by value date ("Valuta" or
    // "Valuta DESC", empty counts as "Valuta"), counted by the database: the rows before its place,
    // which the caller checks; -1 for another order or a booking that does not exist.
    static int ZeileVon(TVXDatabase* db, const TBerichtFilter& filter, const QString& ordnung, int buchungId);
    // The accounts the booking centre lists (no points accounts), by their key.
    static QList<int> Konten(TVXDatabase* db);

private:
    QString Auswahl(TVXDatabase* db, const QStringList& spaltenFelder);
    // The rows from a screen before the focused booking on, in the shown order, from its place.
    bool LeseAnker(TVXDatabase* db, const TBerichtFilter& filter, bool ab, const QString& auswahl, int fokusZeile, int fokusId,
                   TListenLesung& lesung);

    std::unique_ptr<TVXSqlBase> m_liste;
    std::unique_ptr<TVXSqlBase> m_anker;
    TVXDatabase* m_db = nullptr;
    QHash<QString, QString> m_spalten; // the booking table's columns by lower-case name
};

} // namespace px::bookings
