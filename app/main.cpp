#include "app/App.h"

int main(int argc, char** argv) { return scopa::App::Main(argc, argv); }
