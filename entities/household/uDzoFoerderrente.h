#pragma once
// The last inputs of the subsidised-pension planner as named text values (table Foerderrente), and
// the accounts' interest scale rows (table Zinsstaffel), of which only an account's removal is needed.
#include "entities/uDzoAccessors.h"
#include "entities/uDzoSql.h"

namespace px {

class TDZOFoerderrente : public TStandardDzo {
public:
    explicit TDZOFoerderrente(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDZOFoerderrente"); }

    void SetName(const QString& v) { PropByName(QStringLiteral("Name"))->SetAsString(v); }
    void SetWert(const QString& v) { PropByName(QStringLiteral("Wert"))->SetAsString(v); }

    // Each adds a row; an earlier row of the same name stays.
    void AddString(const QString& name, const QString& wert);
    void AddInteger(const QString& name, int wert);
    void AddBool(const QString& name, bool wert);
    void AddFloat(const QString& name, double wert);

    // A value only when exactly one row has the name; errors are shown as a warning and give the empty value.
    bool GetString(const QString& name, QString& wert);
    int GetInteger(const QString& name);
    double GetFloat(const QString& name);
    bool GetBool(const QString& name);
    void DeleteAll();

private:
    bool Lookup(const QString& name, QString& wert);
};

class TDzoZinsStaffel : public TStandardDzo {
public:
    explicit TDzoZinsStaffel(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoZinsStaffel"); }

    void DeleteKonto(int kontoId);
};

} // namespace px
