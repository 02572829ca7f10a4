#pragma once
// The colour channel of the design tool: it sets one colour a message ("key=value", the value a
// decimal integer) and asks for all current values with "VvlnNj". The channel is open only in
// design mode ("/Design") and only to the current user.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QLocalServer;

namespace px::shell {

// The keys of the answer, in its order.
const QStringList& FarbKanalAntwortKeys();
// The keys a message may set: the answer's keys and fa_SchaltzentraleTPXPanelFont.
const QStringList& FarbKanalKeys();

// "key=value,key=value,..." of the current colours.
QString FarbWerteText();

struct TFarbNachricht {
    bool answerRequested = false; // "VvlnNj" was in the text
    QString key;                  // the colour set, empty when none
    bool refused = false;         // a key was named but its value was no integer
};
// Applies one message to the colour table (see the channel above). A value that is no integer
// changes nothing.
TFarbNachricht ApplyFarbNachricht(const QString& text);

class TColorChannel : public QObject {
    Q_OBJECT
public:
    explicit TColorChannel(QObject* parent = nullptr);
    ~TColorChannel() override;
    // Listens on the given socket path (user access only); false when that fails.
    bool Open(const QString& serverName);
    void Close();
    bool IsOpen() const;
    static QString DefaultServerName();

signals:
    // A colour changed: the main window applies its colours.
    void colorsChanged();

private:
    QLocalServer* m_server = nullptr;
};

} // namespace px::shell
