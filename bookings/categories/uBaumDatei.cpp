/*
 * Converts a category tree to the text of a tree file and back, and moves it between that form and
 * the database. Reading turns bytes into a TBaumDatei, a flat depth-first list in which the level
 * of an entry alone says where it hangs; loading walks that list and rebuilds the parents from the
 * levels. The way out is ExportiereBaum, SchreibeBaumDatei, SpeichereBaumDatei. The import uses
 * levels as indexes and expects them within the limits that LeseBaumDatei enforces. Failures come
 * back as nullopt, false or -1 with a message in fehler.
 */
#include "bookings/categories/uBaumDatei.h"

#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/categories/uDzoBaum.h"
#include "entities/categories/uDzoKategorie.h"
#include "platform/CodePage.h"

#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <algorithm>
#include <functional>
#include <map>

namespace px::bookings {

namespace G = BaumDateiGrenzen;

namespace {

const QByteArray kKopf = QByteArrayLiteral("Baumdaten");

// The result is false in every case, so a bool function can store the message and fail in one
// statement. A null target is allowed.
bool Fehler(QString* fehler, const QString& text)
{
    if (fehler)
        *fehler = text;
    return false;
}

} // namespace

std::optional<TBaumDatei> LeseBaumDatei(const QByteArray& bytes, QString* fehler)
{
    // Splitting gives one piece more than there are line ends: 20000 finished lines make 20001
    // pieces, the last one empty, hence the limit plus one.
    const QList<QByteArray> zeilen = bytes.split('\n');
    if (zeilen.size() > G::MaxZeilen + 1) {
        Fehler(fehler, QStringLiteral("Die Baumdatei hat mehr als %1 Zeilen.").arg(G::MaxZeilen));
        return std::nullopt;
    }
    struct Zeile {
        int ebene;
        QString text;
    };
    // Every line the program writes ends with its line end: a last line without one is where a
    // copy or a download broke off, and a tree read from it would lack what came after.
    if (!bytes.isEmpty() && !bytes.endsWith('\n')) {
        // The unfinished line is the last piece, so the number of pieces is its line number.
        Fehler(fehler, QStringLiteral("Die Baumdatei endet mitten in Zeile %1: sie ist unvollständig und wurde nicht gelesen.").arg(zeilen.size()));
        return std::nullopt;
    }
    std::vector<Zeile> knoten;
    int nummer = 0;
    for (QByteArray z : zeilen) {
        // Blank lines are counted although they are skipped below, so the numbers in the messages
        // match those of a text editor.
        ++nummer;
        if (z.endsWith('\r'))
            z.chop(1);
        if (z.size() > G::MaxZeilenLaenge) {
            Fehler(fehler, QStringLiteral("Zeile %1 der Baumdatei ist zu lang.").arg(nummer));
            return std::nullopt;
        }
        int ebene = 0;
        while (ebene < z.size() && z[ebene] == '\t')
            ++ebene;
        // Blank in the code page's sense (no-break spaces too): an empty line, skipped.
        const QString text = platform::decode(z.mid(ebene), platform::CodePage::Windows1252).trimmed();
        if (text.isEmpty())
            continue;
        // The level is compared with the last line that was not blank. After a line at level 1,
        // level 2 passes and level 3 is refused; the very first line must stand at level 0.
        const int vorher = knoten.empty() ? 0 : knoten.back().ebene;
        if (ebene > vorher + 1 || ebene > G::MaxTiefe || (knoten.empty() && ebene > 0)) {
            Fehler(fehler, QStringLiteral("Zeile %1 der Baumdatei ist zu tief eingerückt.").arg(nummer));
            return std::nullopt;
        }
        knoten.push_back({ebene, text});
    }
    // An empty file ends up here too, with no rows at all. Heading, flag and tree name are
    // required, categories are not.
    if (knoten.size() < 3 || knoten[0].text.toLatin1() != kKopf || knoten[0].ebene != 0) {
        Fehler(fehler, QStringLiteral("Die Datei ist keine Baumdatei."));
        return std::nullopt;
    }
    TBaumDatei datei;
    bool zahl = false;
    datei.fest = knoten[1].text.toInt(&zahl);
    // A flag line that is not a number does not refuse the file; it counts as 0.
    if (!zahl)
        datei.fest = 0;
    // Written back one tab deeper: a name as long as a line may be would no longer fit one.
    datei.name = knoten[2].text.left(G::MaxNamenLaenge).trimmed();
    // Unlike the tree name, a category name that is too long is not cut. Cut names could become
    // equal under one parent, and the import would then merge them.
    for (size_t i = 3; i < knoten.size(); ++i) {
        if (knoten[i].text.size() > G::MaxNamenLaenge) {
            Fehler(fehler, QStringLiteral("Ein Kategoriename der Baumdatei ist länger als %1 Zeichen.").arg(G::MaxNamenLaenge));
            return std::nullopt;
        }
        datei.knoten.push_back({knoten[i].ebene, knoten[i].text});
    }
    // The categories start at the top level; header lines are not their parents.
    if (!datei.knoten.empty() && datei.knoten.front().ebene > 0) {
        // The name line before it stands at level 1 in a written file, so the depth check above
        // would let a first category pass at level 1 or even 2.
        Fehler(fehler, QStringLiteral("Die erste Kategorie der Baumdatei ist eingerückt."));
        return std::nullopt;
    }
    return datei;
}

// Flag and tree name go one tab deep, while the categories start again at level 0. A free tree
// "Haus" with "Auto" and its child "Benzin" becomes the lines Baumdaten, tab 0, tab Haus, Auto,
// tab Benzin.
QByteArray SchreibeBaumDatei(const TBaumDatei& datei)
{
    auto zeile = [](int ebene, const QString& text) {
        return QByteArray(ebene, '\t') + platform::encode(text, platform::CodePage::Windows1252) + QByteArrayLiteral("\r\n");
    };
    QByteArray out = zeile(0, QString::fromLatin1(kKopf));
    out += zeile(1, QString::number(datei.fest));
    out += zeile(1, datei.name);
    for (const TBaumDatei::Knoten& k : datei.knoten)
        out += zeile(k.ebene, k.name);
    return out;
}

QString BaumDateiName(const QString& eingabe)
{
    // Another extension is kept and extended: "Haus.txt" becomes "Haus.txt.Tre", while "haus.TRE"
    // stays as typed.
    return eingabe.endsWith(QLatin1String(".Tre"), Qt::CaseInsensitive) ? eingabe : eingabe + QStringLiteral(".Tre");
}

bool SpeichereBaumDatei(const QString& pfad, const QByteArray& inhalt, QString* fehler)
{
    QSaveFile f(pfad);
    if (!f.open(QIODevice::WriteOnly))
        return Fehler(fehler, f.errorString());
    if (f.write(inhalt) != inhalt.size()) {
        // The reason is copied before cancelWriting, so that the message is the one the failed
        // write left.
        const QString grund = f.errorString();
        f.cancelWriting();
        return Fehler(fehler, grund);
    }
    if (!f.commit())
        return Fehler(fehler, f.errorString());
    return true;
}

TBaumDatei ExportiereBaum(int baumId, const QString& name)
{
    TBaumDatei datei;
    datei.fest = 0;
    datei.name = name;
    auto* k = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    if (!k)
        return datei;
    TVXDataSet* d = k->QtBaumListe(baumId, false, false);
    std::map<int, std::vector<std::pair<int, QString>>> kinder; // parent -> (ID, name), IDs ascending
    // The IDs are collected in a pass of their own, because a row may be listed ahead of its
    // parent.
    QHash<int, bool> vorhanden;
    for (int r = 0; d && r < d->RecordCount(); ++r)
        vorhanden.insert(d->FieldAt(r, 0).AsInteger(), true);
    for (int r = 0; d && r < d->RecordCount(); ++r) {
        const int id = d->FieldAt(r, 0).AsInteger();
        int parent = d->FieldAt(r, 1).AsInteger();
        // A row whose parent is not in this tree, or is the row itself, moves to the top level.
        // With rows 5 (parent -1), 9 (parent 5) and 7 (parent 99), the file lists 5, below it 9,
        // then 7 at level 0.
        if (!vorhanden.contains(parent) || parent == id)
            parent = -1;
        kinder[parent].push_back({id, d->FieldAt(r, 2).AsString()});
    }
    for (auto& [p, liste] : kinder)
        std::sort(liste.begin(), liste.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Depth-first; a row is written once even if the stored parents loop.
    QHash<int, bool> geschrieben;
    std::function<void(int, int)> ab = [&](int parent, int ebene) {
        const auto it = kinder.find(parent);
        if (it == kinder.end())
            return;
        for (const auto& [id, text] : it->second) {
            if (geschrieben.contains(id))
                continue;
            geschrieben.insert(id, true);
            datei.knoten.push_back({ebene, text});
            ab(id, ebene + 1);
        }
    };
    ab(-1, 0);
    return datei;
}

int ImportiereKategorien(int baumId, const TBaumDatei& datei, QString* fehler)
{
    auto* k = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    if (!k || !GlobalDatabase) {
        Fehler(fehler, QStringLiteral("Keine Datenbank geöffnet."));
        return -1;
    }
    try {
        TVXTransaction tx(GlobalDatabase);
        // The ID of the nearest open node at each level; a "Keine" line holds none, so its
        // children go to the top level (-1).
        std::vector<int> offen(size_t(G::MaxTiefe) + 2, -1);
        int neu = 0;
        // Traced for Auto (0), Benzin (1), Keine (0), Rest (1): Auto goes below -1, Benzin below
        // offen[0], which is Auto. Keine sets offen[0] back to -1, so Rest lands at the top level.
        for (const TBaumDatei::Knoten& n : datei.knoten) {
            const int parent = n.ebene > 0 ? offen[size_t(n.ebene - 1)] : -1;
            int id = -1;
            if (n.name.toUpper() != QLatin1String("KEINE") && !n.name.isEmpty()) {
                // A name its parent holds already (in the tree, or earlier in the file) is that
                // category: its children join the ones there.
                id = k->FindKategorieID(n.name, baumId, parent);
                if (id < 0) {
                    id = k->AddKategorie(parent, baumId, QStringLiteral("Textimport"), n.name);
                    ++neu;
                }
            }
            // Entries of deeper levels may still be those of an earlier branch. They are not read
            // before being set again, because a line goes at most one level deeper than the one
            // before.
            offen[size_t(n.ebene)] = id;
        }
        tx.Commit();
        k->Refresh();
        return neu;
    } catch (const std::exception& e) {
        // The transaction object is already destroyed when this handler runs, so the refresh reads
        // the state after its end.
        k->Refresh();
        Fehler(fehler, QString::fromUtf8(e.what()));
        return -1;
    }
}

int FestDerDatei(const TBaumDatei& datei) { return datei.fest == 2 ? 2 : 0; }

// An empty name comes back empty just like "-", and LadeBaumDatei then leaves the tree's name
// alone.
QString BaumNameDerDatei(const TBaumDatei& datei) { return datei.name == QLatin1String("-") ? QString() : datei.name.left(50); }

int LadeBaumDatei(int baumId, const TBaumDatei& datei, QString* fehler)
{
    auto* baeume = GlobalDzoAs<TDzoBaum>(GlobalDzo::Baum);
    if (!baeume || !GlobalDatabase) {
        Fehler(fehler, QStringLiteral("Keine Datenbank geöffnet."));
        return -1;
    }
    try {
        TVXTransaction tx(GlobalDatabase);
        // The import opens its own transaction on the same database while this one is open. On -1
        // it has already filled fehler, and the return leaves without a Commit.
        const int neu = ImportiereKategorien(baumId, datei, fehler);
        if (neu < 0)
            return -1;
        // Trees 1 and 2 take only the categories; their flag and name stay untouched.
        if (baumId >= 3) {
            const QString name = BaumNameDerDatei(datei);
            if (!name.isEmpty())
                baeume->SetBaumbezeichnung(baumId, name);
            baeume->SetFest(baumId, FestDerDatei(datei));
        }
        tx.Commit();
        return neu;
    } catch (const std::exception& e) {
        // The import may have refreshed the categories before a later step failed, so they are
        // read once more.
        if (auto* k = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie))
            k->Refresh();
        Fehler(fehler, QString::fromUtf8(e.what()));
        return -1;
    }
}

} // namespace px::bookings
