#pragma once
// What the project writer is given of an entity when the project is saved:
// its record, with every value the inspector pages edit. (The editor's
// Save command builds its records the same way; these tests take the
// project writer and reader directly.)

#include "editor/project/ProjectEntityRecord.h"

class cEntity;

namespace zntest {

ProjectEntityRecord RecordOf(const cEntity& entity, unsigned scene);

}  // namespace zntest
