#pragma once
// The document search without widgets: the request, its statement with every typed value bound,
// and running it into the result the folder "Suchergebnisse" shows.
#include "entities/uDzoSql.h"

#include <QList>
#include <QString>

namespace px {
class TVXDatabase;
}

namespace px::documents {

namespace suchop {
constexpr int Gleich = 0, Kleiner = 1, Groesser = 2, Leer = 3, Ungleich = 4, Enthaelt = 5;
}

struct TSuchBedingung {
    int keywordId = 0; // -1 document name, -2 document date, else a keyword
    int datentyp = 1;
    int op = suchop::Gleich;
    QString wertText; // the editor's text: a condition with an empty text takes no part
    double datum = 0, zahl = 0;
};

struct TSuchAnfrage {
    QString begriff;
    bool details = false;
    int artId = -1; // -1: all types
    QList<TSuchBedingung> bedingungen; // only the visible editors
};

struct TSuchStatement {
    QString sql;
    QList<entities::TBoundValue> werte;
};

TSuchStatement BaueDokumentSuche(const TSuchAnfrage& anfrage);
// Runs the search, keeps its hits as the last result and answers their number.
int DokumentSuchenAusfuehren(TVXDatabase* db, const TSuchAnfrage& anfrage);

} // namespace px::documents
