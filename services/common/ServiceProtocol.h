#pragma once
// The one entry of a service library: the caller passes the address of its buffer and the buffer's
// size; the buffer holds the key=value request on entry and the answer on return. The caller owns
// the buffer: nothing is ever written past it, and the size variable is only read.
#include "data/dzo/uKeyValue.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

namespace px::services {

class ServiceLog;

inline constexpr std::int32_t kRcOverflow = -99;

class ServiceProtocol {
public:
    using Function = std::function<void(ServiceProtocol&)>;

    // undefinedText: the library's text of code -1 (busy, unknown function, failure inside a call).
    explicit ServiceProtocol(QString undefinedText);
    ServiceProtocol(const ServiceProtocol&) = delete;
    ServiceProtocol& operator=(const ServiceProtocol&) = delete;

    // Function names compare exactly, letter case included.
    void Register(const QString& name, Function function);
    // Request and answer lines of every call; null logs nothing.
    void SetLog(ServiceLog* log) { m_log = log; }
    // Every field of every answer on one line: a caller that reads the answer as one line (or as one
    // line of tab-separated fields) gets line breaks inside a text as blanks.
    void SetOneLineAnswers(bool oneLine) { m_oneLine = oneLine; }
    // Runs after the function with its answer in hand (the open-item booking amends it there).
    void SetAfterFunction(Function after) { m_after = std::move(after); }

    // The exported entry. Null pointers and sizes below 1 are refused without a write. A call while
    // another runs (re-entered on this thread or from another one) gets RC -1 in its own buffer.
    // After an overflow answer the full answer is kept with a digest of its request: the identical
    // request is answered from it without running the function again, so orders are sent once.
    void Run(char** bufferVar, const std::int32_t* sizeVar) noexcept;

    // Inside a function.
    const tKeyValueBearbeitung& Request() const { return m_request; }
    tKeyValueBearbeitung& Answer() { return m_answer; }
    // The answer rule: the answer record into the caller's buffer, or the overflow answer.
    void Reply();
    // Clears the answer, fills RC and RCText and replies.
    void ReplyError(std::int32_t rc, const QString& text);
    void ReplyUndefined() { ReplyError(-1, m_undefinedText); }
    const QString& UndefinedText() const { return m_undefinedText; }
    // The answer of the last reply as the function made it, also when the caller saw the overflow.
    const QString& LastFullAnswer() const { return m_lastFull; }
    bool LastReplyOverflowed() const { return m_lastOverflow; }

    // An answer from outside the entry (MD5GetByte): written only into the buffer of the call in
    // progress on this thread, dropped (false) otherwise: an earlier caller's buffer may be gone.
    bool ReplyOutsideCall(const tKeyValueBearbeitung& answer) noexcept;

    bool Busy() const { return m_busy.load(); }
    int MaxRequestSize() const { return m_maxRequest; }
    int MaxAnswerSize() const { return m_maxAnswer; }

    // The answer rule on a buffer: the answer when its size (bytes + terminator) is strictly below
    // the buffer's, else the overflow answer when that fits, else nothing. Returns the bytes written
    // with the terminator (0 for none); overflowed tells whether the overflow answer was chosen.
    static int WriteAnswer(const QByteArray& answer, char* buffer, std::int32_t size, bool* overflowed = nullptr);
    static QByteArray OverflowAnswer(int neededSize);

private:
    void Dispatch();
    void ReplyText(const QString& text);

    QString m_undefinedText;
    QHash<QString, Function> m_functions;
    Function m_after;
    ServiceLog* m_log = nullptr;
    bool m_oneLine = false;

    std::atomic<bool> m_busy{false};
    std::atomic<std::thread::id> m_owner{};
    char* m_buffer = nullptr;
    std::int32_t m_size = 0;
    QElapsedTimer m_timer;

    tKeyValueBearbeitung m_request;
    tKeyValueBearbeitung m_answer;
    QString m_lastFull;
    bool m_lastOverflow = false;
    int m_lastAnswerSize = 0;
    bool m_wrote = false;

    QByteArray m_keptDigest;
    QString m_keptAnswer;

    int m_maxRequest = 0;
    int m_maxAnswer = 0;
};

} // namespace px::services
