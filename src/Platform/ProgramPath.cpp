/*
 * Uses the launcher from the environment only if it is an absolute path to an executable file,
 * otherwise Qt's path of this executable.
 */
#include "ProgramPath.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace ProgramPath {

QString command()
{
    const QFileInfo launcher(qEnvironmentVariable("LAMPSTRIDE_COMMAND"));
    if (launcher.isAbsolute() && launcher.isFile() && launcher.isExecutable())
        return launcher.filePath();
    return QCoreApplication::applicationFilePath();
}

QString folder()
{
    return QFileInfo(command()).absolutePath();
}

}  // namespace ProgramPath
