/*
 * Reports the constant 1 as the version of this layer.
 */
namespace krsim {
int layerVersion() { return 1; }
}
