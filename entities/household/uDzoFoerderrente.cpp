/*
 * Stores planner inputs as text rows of name and value, and deletes the interest scale rows of an
 * account. The typed Add methods turn their value into text and go through AddString, and the
 * typed getters fetch that text through Lookup and convert it back. Since adding never replaces a
 * row, and Lookup accepts only a single match, old inputs have to be removed with DeleteAll before
 * the same names are stored again.
 */
#include "entities/household/uDzoFoerderrente.h"

#include "data/dzo/uKeyValue.h"
#include "base/MsgBox.h"

#include <stdexcept>

namespace px {

using namespace entities;

TDZOFoerderrente::TDZOFoerderrente(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Foerderrente"));
    KeyField = QStringLiteral("ID");
    SetLoadByID(false);
}

void TDZOFoerderrente::AddString(const QString& name, const QString& wert)
{
    New();
    SetName(name);
    SetWert(wert);
    Post();
}

void TDZOFoerderrente::AddInteger(const QString& name, int wert) { AddString(name, QString::number(wert)); }
// GetBool compares with exactly this Ja, so the two spellings must change together.
void TDZOFoerderrente::AddBool(const QString& name, bool wert) { AddString(name, wert ? QStringLiteral("Ja") : QStringLiteral("Nein")); }
// The float as the program writes it for people: decimal comma.
void TDZOFoerderrente::AddFloat(const QString& name, double wert) { AddString(name, tKeyValueBearbeitung::FloatToText(wert)); }

// Leaves the value untouched unless exactly one row matches; zero rows and two rows look the same
// to the caller. Errors pass through to the getters, which turn them into a warning.
bool TDZOFoerderrente::Lookup(const QString& name, QString& wert)
{
    OpenBound(m_tempSql, QStringLiteral("SELECT Wert FROM Foerderrente WHERE Name=:name;"), {BindText(QStringLiteral("name"), name)});
    const bool one = m_tempSql->GetRecordCount() == 1;
    if (one)
        wert = m_tempSql->GetDataSet()->Field(0).AsString();
    m_tempSql->Close();
    return one;
}

bool TDZOFoerderrente::GetString(const QString& name, QString& wert)
{
    wert.clear();
    try {
        return Lookup(name, wert);
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), mtWarning, mbOk);
        wert.clear();
        return false;
    }
}

int TDZOFoerderrente::GetInteger(const QString& name)
{
    try {
        QString t;
        if (!Lookup(name, t))
            return 0;
        bool ok = false;
        // Surrounding blanks are accepted, so " 12 " gives 12, while "12a" is refused.
        const int v = t.trimmed().toInt(&ok);
        // Thrown to reach the handler below, so a bad value and a database error end alike: a
        // warning and 0.
        if (!ok)
            throw std::runtime_error(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(t).toStdString());
        return v;
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), mtWarning, mbOk);
        return 0;
    }
}

double TDZOFoerderrente::GetFloat(const QString& name)
{
    try {
        QString t;
        if (!Lookup(name, t))
            return 0;
        double v = 0;
        if (!tKeyValueBearbeitung::TextToFloat(t, v))
            throw std::runtime_error(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(t).toStdString());
        return v;
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), mtWarning, mbOk);
        return 0;
    }
}

bool TDZOFoerderrente::GetBool(const QString& name)
{
    try {
        QString t;
        // Any text other than Ja, even ja, is false without a warning.
        return Lookup(name, t) && t == QLatin1String("Ja");
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), mtWarning, mbOk);
        return false;
    }
}

void TDZOFoerderrente::DeleteAll()
{
    try {
        ExecBound(m_tempSql, QStringLiteral("DELETE FROM Foerderrente;"), {});
        // The rows were deleted by direct SQL and not through the object, so it is refreshed
        // afterwards.
        Refresh();
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), mtWarning, mbOk);
    }
}

TDzoZinsStaffel::TDzoZinsStaffel(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Zinsstaffel"));
    KeyField = QStringLiteral("ZsId");
    SetLoadByID(true);
}

void TDzoZinsStaffel::DeleteKonto(int kontoId)
{
    // Numbers from 0 down are refused, so rows stored with 0 or -1 stay.
    if (kontoId <= 0)
        return;
    ExecBound(m_tempSql, QStringLiteral("DELETE FROM Zinsstaffel WHERE (KontoId=:k);"), {BindInt(QStringLiteral("k"), kontoId)});
}

} // namespace px
