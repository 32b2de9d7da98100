#include "engine/core/log.h"

int main() {
    engine::LogInfo("Brakko");
    return 0;
}
