#pragma once

#include <QProcess>
#include <QString>
#include <QStringDecoder>

// The text a running program writes to its standard error, read as it comes.
//
// Decode it as one stream, never a read at a time: a line need not arrive in one write.
// glibc 2.37 and later (Debian 13) write fprintf on an unbuffered stream through a
// 128-byte stage, so a log line in Ukrainian goes out in pieces cut wherever its byte
// 128 falls, often inside a letter ("…повертаю буф|ер обміну"). A test that decoded each
// read on its own turned that letter into two U+FFFD whenever it read between the pieces
// (more often on a busy machine), and the line it waited for never came.
class ProgramOutput {
public:
    // What `program` has written since the last call, a letter cut at the end kept for
    // the next; waits up to `waitMs` for something new (the tests have no event loop
    // to read the pipe for them).
    QString readNew(QProcess& program, int waitMs = 20)
    {
        program.waitForReadyRead(waitMs);
        return m_decoder.decode(program.readAllStandardError());
    }
    // Another program is read from now on: half a letter of the last one is dropped.
    void restart() { m_decoder.resetState(); }

private:
    QStringDecoder m_decoder{QStringDecoder::Utf8};
};
