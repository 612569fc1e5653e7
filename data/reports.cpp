// The program's report files are this library's resources (see CMakeLists.txt); it has no code of its own.
namespace qel::reports {
int resources = 0;
}
