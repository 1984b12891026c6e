// The pictures live in the resources that res/CMakeLists.txt adds to this library; a static
// library needs at least one source of its own.
namespace kalimora_res {
int anchor = 0;
}
