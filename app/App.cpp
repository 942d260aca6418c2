#include "app/App.h"

namespace scopa {

int App::Main(int, char**) { return 0; }

}  // namespace scopa
