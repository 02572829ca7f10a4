#pragma once
// The category tree file (".Tre"): Windows-1252 text, lines ended by CR LF, the depth of a line is
// the number of tabs at its start. Line 1 "Baumdaten", line 2 tab + fixed flag, line 3 tab + tree
// name ("-" keeps the current name), then the categories depth-first. A tree file is outside input:
// its size, line length and depth are capped, and a line may be at most one level deeper than the
// line before it.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace px::bookings {

struct TBaumDatei {
    struct Knoten {
        int ebene = 0; // 0 top level
        QString name;
    };
    int fest = 0;      // 2: a fixed special tree
    QString name;
    std::vector<Knoten> knoten;
};

namespace BaumDateiGrenzen {
constexpr int MaxZeilen = 20000;
constexpr int MaxZeilenLaenge = 300; // bytes, tabs included
constexpr int MaxTiefe = 16;
constexpr int MaxNamenLaenge = 100;  // the Kategoriename column
} // namespace BaumDateiGrenzen

// The file's content; nullopt with the reason in fehler when it cannot be read, or was cut off
// (its last line lacks its line end): a tree is read whole or not at all. Empty lines are
// skipped; LF alone ends a line too.
std::optional<TBaumDatei> LeseBaumDatei(const QByteArray& bytes, QString* fehler = nullptr);
QByteArray SchreibeBaumDatei(const TBaumDatei& datei);

// The file name for a typed name: ".Tre" added unless it ends so in any letter case.
QString BaumDateiName(const QString& eingabe);
// Writes the file once, through a temporary file renamed into place; an existing file of that
// name stays as it was when writing fails. False with the reason in fehler.
bool SpeichereBaumDatei(const QString& pfad, const QByteArray& inhalt, QString* fehler = nullptr);

// The tree's categories as a file: siblings in ascending KategorieID order, fixed flag 0 and the
// given name.
TBaumDatei ExportiereBaum(int baumId, const QString& name);

// Adds the file's categories to the tree in one transaction ("Keine" lines in any case create
// nothing; their children go to the top level). A name that its parent holds already is merged
// with that category, so a file of twin siblings or one loaded twice adds each name once. The new
// categories' count; -1 with the reason in fehler when the database refused, and then nothing is
// added.
int ImportiereKategorien(int baumId, const TBaumDatei& datei, QString* fehler = nullptr);

// The flag a tree takes from the file: only 2 (a fixed special tree) has a meaning, any other flag
// loads a free tree.
int FestDerDatei(const TBaumDatei& datei);
// The name a tree of 3 to 5 takes from the file, cut to the tree-name column; empty when the file
// keeps the tree's own name ("-").
QString BaumNameDerDatei(const TBaumDatei& datei);
// Adds the file's categories as ImportiereKategorien does and gives a tree of 3 to 5 the file's
// flag and name, in one transaction. The new categories' count; -1 with the reason in fehler, and
// nothing is changed.
int LadeBaumDatei(int baumId, const TBaumDatei& datei, QString* fehler = nullptr);

} // namespace px::bookings
