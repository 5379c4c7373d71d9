float4 mainPS(float2 uv : TEXCOORD0) : COLOR
{
    return undefinedFunction(uv);
}
