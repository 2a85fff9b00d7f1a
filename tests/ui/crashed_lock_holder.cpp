// Takes the lock file given (QLockFile, as a window takes its recovery copy's)
// and ends without releasing it, as a window ends when the program crashes: the
// lock file stays, naming a process that is gone.
#include <QLockFile>
#include <QString>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  QLockFile lock(QString::fromLocal8Bit(argv[1]));
  if (!lock.tryLock(0)) return 1;
  std::_Exit(0);
}
