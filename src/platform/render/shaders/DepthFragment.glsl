// Depth only: the rasteriser writes it, nothing else is needed.
void main() {
}
