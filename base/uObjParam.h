#pragma once
// The process-wide start switches. A file "start.par" beside the program replaces the command line
// (one parameter a line, case kept); otherwise the command-line arguments count, upper-cased.
#include <QString>
#include <QStringList>

namespace px {

class TObjParam {
public:
    // arguments as QCoreApplication::arguments() gives them (the program first); programDir is the
    // folder searched for "start.par".
    TObjParam(const QStringList& arguments, const QString& programDir);

    // True for an entry that equals the name or starts with the name followed by "=" (no case).
    bool Exists(const QString& name) const;
    // The text after the first "=" of the first entry whose name part is the name; empty if none.
    QString GetValue(const QString& name) const;

    // The user action log may be written: "/Spezlog" at start, later the user's setting.
    bool Logging() const { return m_logging; }
    void SetLogging(bool on) { m_logging = on; }

    const QStringList& Parameters() const { return m_list; }
    bool FromStartPar() const { return m_fromStartPar; }
    // The first argument of the real command line, whatever "start.par" says ("/LOG" and "/debug"
    // look at it).
    QString FirstRealArgument() const { return m_real.value(0); }

private:
    QStringList m_list;
    QStringList m_real;
    bool m_fromStartPar = false;
    bool m_logging = false;
};

// The global instance. Until createObjParam() runs it is an empty one (no switch set).
TObjParam& ObjParam();
// Creates the global instance and writes "--- Programmstart --- " to the user action log.
void createObjParam(const QStringList& arguments, const QString& programDir);
// Writes "--- Programmende --- " and drops the instance.
void freeObjParam();

} // namespace px
