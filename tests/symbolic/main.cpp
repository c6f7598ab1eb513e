// The symbolic tests' entry: the algebra installed behind the runtime's hooks, as every
// program that uses it does at start-up, then every test.
#include <gtest/gtest.h>

#include "symbolic/install.h"

int main(int argc, char** argv) {
  ov::symbolic_install();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
