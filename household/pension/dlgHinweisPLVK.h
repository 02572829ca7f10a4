#pragma once
// The hint dialog of the tariff comparison: three stored texts, each of which the user may switch
// off for as long as the page lives. A link to the glossary opens it from the program folder.
#include <QDialog>
#include <QSet>

class QCheckBox;
class QLabel;
class QPushButton;

namespace px::household {

inline const QString kGlossar = QStringLiteral("glossar_förderrente.pdf");

// Opens the glossary with the application the desktop associates with it.
void OeffneGlossar();
// The public pension insurance's site named in the second hint: an installation setting.
QString ZulagenAdresse();

class TdlgHinweisPLVK : public QDialog {
    Q_OBJECT
public:
    explicit TdlgHinweisPLVK(QWidget* parent = nullptr);
    // Shows the hint (its stored text when text is empty) unless it was switched off; true when shown.
    bool ShowText(int nummer, const QString& text = {});
    static QString Text(int nummer);
    bool Ausgeblendet(int nummer) const { return m_aus.contains(nummer); }
    // Follows a link of a hint text.
    static void Verweis(const QString& link);

    QLabel* lblText = nullptr;
    QCheckBox* chkNichtMehr = nullptr;
    QPushButton* btnOk = nullptr;
    int Gezeigt = 0;
    int Zuletzt = 0;

private:
    QSet<int> m_aus;
};

} // namespace px::household
