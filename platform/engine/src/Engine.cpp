// The engine layer is built here; its classes arrive with the engine layer.
