#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QString>
#include <chrono>
#include <csignal>
#include <unistd.h>

// Process `root` and every process it started that is still there, with the processor time, in
// clock ticks, that they have used, those that ended included (a parent's count holds its ended
// children's).
struct ProcessTree
{
    QList<qint64> pids;
    qint64 ticks = 0;
};

inline ProcessTree ProcessTreeOf(qint64 root)
{
    QHash<qint64, qint64> parentOf;
    QHash<qint64, qint64> ticksOf;
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = name.toLongLong(&number);
        if (!number) continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) continue; // ended meanwhile
        const QByteArray line = stat.readAll();
        // After the command's name, which may hold spaces: the state, the parent, ... and from the
        // twelfth on the time used in user and system mode, its own and its ended children's.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 15) continue;
        parentOf[pid] = fields[1].toLongLong();
        ticksOf[pid] = fields[11].toLongLong() + fields[12].toLongLong() + fields[13].toLongLong() +
                       fields[14].toLongLong();
    }
    ProcessTree tree;
    for (auto process = ticksOf.cbegin(); process != ticksOf.cend(); ++process) {
        qint64 ancestor = process.key();
        for (int depth = 0; ancestor > 1 && ancestor != root && depth < 64; ++depth)
            ancestor = parentOf.value(ancestor, 0);
        if (ancestor != root) continue;
        tree.pids << process.key();
        tree.ticks += process.value();
    }
    return tree;
}

// Waits for a started `process` to finish for as long as it works, however slowly a loaded
// machine lets it: false only for a hung one, which has used no processor time for `stall`, or
// more in all than `most` (ten times what its work takes anywhere), and is then killed with every
// process it started. Its own children's work counts as its own. True once it has ended, as it
// ended.
inline bool FinishedUnlessHung(QProcess& process, std::chrono::seconds stall = std::chrono::seconds(120),
                               std::chrono::seconds most = std::chrono::seconds(600))
{
    const qint64 ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    const qint64 pid = process.processId();
    qint64 used = 0;
    QElapsedTimer idle;
    idle.start();
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(500)) {
        const ProcessTree tree = ProcessTreeOf(pid);
        if (tree.ticks > used) {
            used = tree.ticks;
            idle.restart();
        }
        if (idle.elapsed() > std::chrono::milliseconds(stall).count() ||
            used > most.count() * ticksPerSecond) {
            for (const qint64 hung : tree.pids)
                ::kill(pid_t(hung), SIGKILL);
            process.waitForFinished(-1);
            return false;
        }
    }
    return true;
}
