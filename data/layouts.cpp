// The designed layouts are this library's resources (see CMakeLists.txt); it has no code of its own.
namespace qel::layouts {
int resources = 0;
}
